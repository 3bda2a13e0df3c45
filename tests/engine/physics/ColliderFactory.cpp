/*
 * Supplies the makers that physics tests put in their case tables. A maker only remembers its
 * parameters; calling it with a scene creates the posed object, adds the collider and then sets
 * its shape, so one maker can serve many scenes.
 */
#include "ColliderFactory.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

SceneObject& PosedObject(Scene& scene, const Pose& pose, Transform* parent) {
    SceneObject& object = scene.CreateObject("collider", parent);
    object.transform().SetLocalPosition(pose.position);
    object.transform().SetLocalEulerAngles(pose.euler);
    object.transform().SetLocalScale(pose.scale);
    return object;
}

MakeCollider Box(Pose pose, glm::vec3 size, glm::vec3 center) {
    // Captured by value, since the maker runs after this function's parameters are gone.
    return [=](Scene& scene) -> Collider& {
        auto& box = PosedObject(scene, pose).AddComponent<BoxCollider>();
        box.size = size;
        box.center = center;
        return box;
    };
}

MakeCollider Sphere(Pose pose, float radius) {
    return [=](Scene& scene) -> Collider& {
        auto& sphere = PosedObject(scene, pose).AddComponent<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    };
}

MakeCollider Capsule(Pose pose, int direction, float radius, float height) {
    return [=](Scene& scene) -> Collider& {
        auto& capsule = PosedObject(scene, pose).AddComponent<CapsuleCollider>();
        capsule.direction = direction;
        capsule.radius = radius;
        capsule.height = height;
        return capsule;
    };
}

MakeCollider ChildBox(Pose parent, glm::vec3 local) {
    return [=](Scene& scene) -> Collider& {
        SceneObject& root = PosedObject(scene, parent);
        // The child gets a position only, so its rotation and scale come from the parent. Under a
        // parent at z = 10 with scale 2, a local z of -1 ends up at world z = 8.
        return PosedObject(scene, {local}, &root.transform()).AddComponent<BoxCollider>();
    };
}

}  // namespace engine::test
