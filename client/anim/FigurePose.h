#pragma once

#include <glm/glm.hpp>

namespace client {

// Where a figure's parts are, relative to its rest pose. Angles are Euler degrees applied about each
// part's joint; a positive x turn tips an upright part forward (+z) and swings a hanging limb back.
struct FigurePose {
    glm::vec3 offset{0.0f};  // of the whole figure, model units
    glm::vec3 scale{1.0f};   // squash and stretch about the feet
    glm::vec3 tilt{0.0f};    // of the whole figure about the feet
    glm::vec3 body{0.0f};    // about the hips
    float legLeft = 0.0f;    // x turn
    float legRight = 0.0f;
    glm::vec3 armLeft{0.0f};  // about the shoulders
    glm::vec3 armRight{0.0f};
    float grey = 0.0f;  // 0 in colour, 1 fully grey
};

}  // namespace client
