#pragma once

#include <cstdint>

namespace engine {

// One bit per object layer (0-31).
using LayerMask = std::uint32_t;

constexpr LayerMask kAllLayers = 0xFFFFFFFF;

// Layers outside 0-31 select nothing rather than shifting out of range.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

}  // namespace engine
