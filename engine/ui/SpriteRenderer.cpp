/*
 * Puts the corners half the size away from the local origin, then transforms them to world space:
 * size (2, 1) gives local corners at x -1 and 1, y -0.5 and 0.5.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

std::array<glm::vec3, 4> SpriteRenderer::WorldCorners() const {
    const glm::mat4 toWorld = transform().LocalToWorldMatrix();
    const glm::vec2 half = size * 0.5f;
    const auto corner = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {corner(-half.x, -half.y), corner(half.x, -half.y), corner(half.x, half.y),
            corner(-half.x, half.y)};
}

}  // namespace engine
