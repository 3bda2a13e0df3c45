/*
 * Finds coins by their structure rather than by name: an active root object whose first child has
 * a mesh renderer with a canvas order set. The screen version projects the positions of the same
 * objects, in the same order.
 */
#include "testsupport/FlyingCoins.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/MeshRenderer.h"

namespace testsupport {

std::vector<const engine::SceneObject*> FlyingCoins(engine::Scene& scene) {
    std::vector<engine::SceneObject*> roots;
    scene.RootObjects(roots);
    std::vector<const engine::SceneObject*> coins;
    for (const engine::SceneObject* root : roots) {
        // Also guards the next line, which needs a first child to exist.
        if (!root->ActiveSelf() || root->ChildCount() == 0) continue;
        const auto* body = root->Child(0).GetComponent<engine::MeshRenderer>();
        if (body && body->overCanvasOrder) coins.push_back(root);
    }
    return coins;
}

std::vector<glm::vec2> FlyingCoinsOnScreen(engine::Scene& scene) {
    std::vector<glm::vec2> screen;
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return screen;
    for (const engine::SceneObject* coin : FlyingCoins(scene))
        screen.emplace_back(camera->WorldToScreenPoint(coin->transform().Position()));
    return screen;
}

}  // namespace testsupport
