#pragma once

#include <glm/glm.hpp>

namespace client {

// One vertex of a procedural model. slot picks a material colour of the renderer (0-2) or, for
// kBakedSlot, uses tint alone; tint also shades material colours (a darker side colour for trousers).
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 tint{1.0f};
    float slot = 0.0f;
    float bone = 0.0f;
};

inline constexpr int kBakedSlot = 3;

}  // namespace client
