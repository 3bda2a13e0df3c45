#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace testsupport {

// The coins now flying over the screens: root objects whose body is drawn over the canvases.
std::vector<const engine::SceneObject*> FlyingCoins(engine::Scene& scene);
// Where they are on the screen, seen by the main camera (none without one).
std::vector<glm::vec2> FlyingCoinsOnScreen(engine::Scene& scene);

}  // namespace testsupport
