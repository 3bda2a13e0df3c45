/*
 * Computes the matrices that take canvas pixels either to the screen or to a camera-facing
 * rectangle in the world. World works out the size of a pixel and leaves the rest to Billboard.
 */
#include "client/render/CanvasPlacement.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace client {

glm::mat4 CanvasPlacement::Screen(const engine::Canvas& canvas) {
    const float scale = canvas.ScaleFactor();
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(canvas.ScreenOffset(), 0.0f)),
                      glm::vec3(scale, scale, 1.0f));
}

glm::mat4 CanvasPlacement::World(const engine::Canvas& canvas, glm::vec3 cameraRight, glm::vec3 cameraUp) {
    // A zero or negative setting counts as 1, so the division below stays valid.
    const float pixelsPerUnit = canvas.worldPixelsPerUnit > 0.0f ? canvas.worldPixelsPerUnit : 1.0f;
    // The canvas's own turn is replaced by the camera's; its scale (a bar popping in) stays.
    const float scale = canvas.transform().LossyScale().x;
    return Billboard(canvas.transform().Position(), canvas.referenceResolution, scale / pixelsPerUnit,
                     cameraRight, cameraUp);
}

glm::mat4 CanvasPlacement::Billboard(glm::vec3 origin, glm::vec2 reference, float unitsPerPixel,
                                     glm::vec3 right, glm::vec3 up) {
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(right * unitsPerPixel, 0.0f);
    m[1] = glm::vec4(up * unitsPerPixel, 0.0f);
    m[2] = glm::vec4(glm::cross(right, up), 0.0f);
    // Shifts by half the canvas so that its centre lands on origin: for a 200x100 reference at
    // 0.01 units per pixel, by 1 along right and 0.5 along up.
    m[3] = glm::vec4(origin - (right * reference.x + up * reference.y) * 0.5f * unitsPerPixel, 1.0f);
    return m;
}

}  // namespace client
