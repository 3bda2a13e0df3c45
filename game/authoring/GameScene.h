#pragma once

class GameContent;

namespace engine {
class Scene;
}  // namespace engine

// Builds the one scene of the game from the content: its frame rate (the only place it is set; the
// clock's FixedStep reads it), every template's builder, the main camera, every singleton (each
// exactly once) and the piece tray. The client and the simulation build the same scene; the start
// sequence runs on its first frame.
class GameScene {
public:
    static void Build(engine::Scene& scene, GameContent& content);
};
