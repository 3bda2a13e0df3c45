/*
 * Copies the line's points into the caller's vector and, for local-space lines, transforms them
 * there with the object's matrix.
 */
#include "engine/ui/LineRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::WorldPositions(std::vector<glm::vec3>& out) const {
    out.assign(positions.begin(), positions.end());
    if (useWorldSpace) return;
    const glm::mat4 toWorld = transform().LocalToWorldMatrix();
    for (glm::vec3& p : out) p = glm::vec3(toWorld * glm::vec4(p, 1.0f));
}

}  // namespace engine
