#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A flat picture in the world, drawn in the object's local x-y plane and centred on its origin, facing
// local -z. A marker lying flat on the board is an object rotated 90 degrees about x.
class SpriteRenderer : public Component {
public:
    std::string sprite;  // picture id
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};  // local units
    int sortingOrder = 0;  // among sprites, higher draws later

    // Bottom-left, bottom-right, top-right, top-left, in world space.
    std::array<glm::vec3, 4> WorldCorners() const;
};

}  // namespace engine
