/*
 * Maps between world space and the scene's screen pixels, using the object's pose and the camera's
 * lens fields. HalfViewAt gives the visible half extents at a depth, and WorldToScreenPoint
 * divides by them where ScreenToWorldPoint multiplies, so the two undo each other. Nothing is
 * cached: a changed pose, lens field or screen size counts from the next call.
 */
#include "engine/scene/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    return scene.FindComponentIf<Camera>(
        [](const Camera& camera) { return camera.isMain && camera.IsActiveAndEnabled(); }, false);
}

float Camera::Aspect() const {
    const glm::vec2 screen = scene().ScreenSize();
    return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const glm::vec3 eye = transform().Position();
    return glm::lookAtLH(eye, eye + transform().Forward(), transform().Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const glm::vec2 half = HalfViewAt(0.0f);
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixels) const {
    const glm::vec3 origin = ScreenToWorldPoint(glm::vec3(screenPixels, nearClip));
    if (orthographic) return Ray{origin, transform().Forward()};
    return Ray{origin, glm::normalize(origin - transform().Position())};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    // Rotations are unit quaternions, so the conjugate is the inverse: it turns the world offset
    // into camera axes, where z is the depth.
    const glm::vec3 local = glm::conjugate(transform().Rotation()) * (world - transform().Position());
    const glm::vec2 ndc = glm::vec2(local) / HalfViewAt(local.z);
    const glm::vec2 screen = scene().ScreenSize();
    return glm::vec3((ndc + 1.0f) * 0.5f * screen, local.z);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPixelsWithDepth) const {
    const float depth = screenPixelsWithDepth.z;
    const glm::vec2 across = ScreenToNdc(glm::vec2(screenPixelsWithDepth)) * HalfViewAt(depth);
    return transform().Position() + transform().Rotation() * glm::vec3(across, depth);
}

glm::vec2 Camera::HalfViewAt(float depth) const {
    // Perspective extents grow with depth: 60 degrees at depth 10 gives 10 * tan(30) = 5.77 high,
    // and 3.25 wide at 1080x1920. Orthographic ones ignore it.
    const float halfHeight =
        orthographic ? orthographicSize : depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec2 Camera::ScreenToNdc(glm::vec2 screenPixels) const {
    // A zero screen size is raised to one pixel, so the division below stays finite.
    const glm::vec2 screen = glm::max(glm::vec2(scene().ScreenSize()), glm::vec2(1.0f));
    return screenPixels / screen * 2.0f - 1.0f;
}

}  // namespace engine
