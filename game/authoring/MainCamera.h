#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// The main camera: orthographic, above and behind the player's side, looking down at the board.
class MainCamera {
public:
    static engine::Camera& Build(engine::Scene& scene);
    // The direction it looks in, as built; the drag geometry is derived from it.
    static glm::vec3 ViewDirection();
};
