#pragma once

// Where a carried piece floats and where the finger's ray meets the drag plane.
namespace DragGeometry {
// The main camera looks down at 57 degrees, so a block this high is seen over the ground 2 units
// further along +z: the spot the drop and highlight projections look under.
inline constexpr float kFloatHeight = 3.08f;
// At the piece's own height, the piece stays just ahead of the finger whatever the camera's size.
inline constexpr float kPlaneHeight = kFloatHeight;
}  // namespace DragGeometry
