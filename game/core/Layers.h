#pragma once

// Physics layers of the scene's colliders; the rays and sweeps of the board pick their layer.
namespace Layers {
constexpr int kDefault = 0;
constexpr int kUi = 5;
constexpr int kCell = 8;       // board cells: neighbour rays and drop projections
constexpr int kBlock = 9;      // blocks of pieces: the finger picks these
constexpr int kDragPlane = 10; // the plane a carried piece follows the finger on
constexpr int kUnit = 11;
}  // namespace Layers
