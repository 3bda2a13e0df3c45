#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A polyline of constant width; the client draws it as a camera-facing strip.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;  // world space, or the object's local space when !useWorldSpace
    float width = 0.1f;                // world units
    glm::vec4 color{1.0f};
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first

    // The positions in world space, written into out (reused across frames so drawing does not allocate).
    void WorldPositions(std::vector<glm::vec3>& out) const;
};

}  // namespace engine
