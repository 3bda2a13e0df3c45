#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

namespace engine::test {

// World pose of a collider's object; Euler angles in degrees.
struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

// Builds one collider on a fresh object, so that tables of cases can say what to build.
using MakeCollider = std::function<Collider&(Scene&)>;

MakeCollider Box(Pose pose, glm::vec3 size = glm::vec3(1.0f), glm::vec3 center = glm::vec3(0.0f));
MakeCollider Sphere(Pose pose, float radius = 0.5f);
MakeCollider Capsule(Pose pose, int direction = 1, float radius = 0.5f, float height = 2.0f);
// A unit box at `local` under a parent posed at `parent`.
MakeCollider ChildBox(Pose parent, glm::vec3 local);

SceneObject& PosedObject(Scene& scene, const Pose& pose, Transform* parent = nullptr);

}  // namespace engine::test
