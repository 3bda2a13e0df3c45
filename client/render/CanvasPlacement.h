#pragma once

#include <glm/glm.hpp>

namespace engine {
class Canvas;
}  // namespace engine

namespace client {

// Where a canvas's reference pixels land: on the screen (fitted and centred, as the engine lays it
// out) or in the world (centred on the canvas object and turned to face the camera, so a health bar
// reads flat whichever way its unit faces).
class CanvasPlacement {
public:
    static glm::mat4 Screen(const engine::Canvas& canvas);
    static glm::mat4 World(const engine::Canvas& canvas, glm::vec3 cameraRight, glm::vec3 cameraUp);
    // Reference point p goes to origin + (right, up) * (p - reference / 2) * unitsPerPixel.
    static glm::mat4 Billboard(glm::vec3 origin, glm::vec2 reference, float unitsPerPixel, glm::vec3 right,
                               glm::vec3 up);
};

}  // namespace client
