#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

// A view of the scene from its object's pose, looking along the object's +z with +x to the
// screen's right (left-handed). Screen points are pixels from the bottom left of scene().ScreenSize().
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMain = true;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    // The first active, enabled camera marked isMain in the scene; nullptr when there is none.
    static Camera* Main(const Scene& scene);

    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Starts on the near plane: parallel to forward when orthographic, through the eye otherwise.
    Ray ScreenPointToRay(glm::vec2 screenPixels) const;
    // x and y in pixels, z the distance in front of the camera along its forward.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // z is the distance in front of the camera, as WorldToScreenPoint gives it.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPixelsWithDepth) const;

private:
    // Half the visible width and height at `depth` in front of the camera.
    glm::vec2 HalfViewAt(float depth) const;
    glm::vec2 ScreenToNdc(glm::vec2 screenPixels) const;
};

}  // namespace engine
