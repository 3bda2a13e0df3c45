#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// The main camera: orthographic, above and behind the player's side, looking down at the board.
class MainCamera {
public:
    static engine::Camera& Build(engine::Scene& scene);
};
