#include "game/authoring/MainCamera.h"

#include <glm/glm.hpp>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

// Steep enough that the cells read as a grid, shallow enough that the units show their fronts.
constexpr float kPitchDegrees = 50.0f;
// Orthographic, so the distance only has to clear the near plane and everything on the field.
constexpr float kDistance = 50.0f;
// A little beyond the board's middle: the tray fits below the board and the castle above it.
constexpr glm::vec3 kLookAt{0.0f, 0.0f, 1.0f};
constexpr float kStartSize = 10.0f;
constexpr glm::vec4 kSky{0.55f, 0.75f, 0.92f, 1.0f};

glm::quat Rotation() {
    return engine::Transform::Euler({kPitchDegrees, 0.0f, 0.0f});
}

}  // namespace

engine::Camera& MainCamera::Build(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("Main Camera");
    object.transform().SetRotation(Rotation());
    object.transform().SetPosition(kLookAt - ViewDirection() * kDistance);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kStartSize;
    camera.isMain = true;
    camera.backgroundColor = kSky;
    return camera;
}

glm::vec3 MainCamera::ViewDirection() {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
