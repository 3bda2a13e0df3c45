#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/content/GameContent.h"
#include "game/level/GridManager.h"

// The real scene, built by the game's authoring, on a small hand-made content:
//   one unit type ("brawler", id 0) drawn by every block;
//   board "mini": 3 x 3 cells 1.6 apart (index = column * 3 + row), a hole at 4;
//   three levels on it with 3, 4 and 5 moves and camera sizes 8, 9 and 10;
//   formations 0 {player 0, opponent 8}, 1 {player 2, opponent 6}, 2 {player 1, opponent 7}.
class MiniGame {
public:
    static constexpr int kHole = 4;

    // storedLevel: "CurrentLevel" in the store before the first frame; none for a fresh install.
    // extend adds to the content before the scene is built (pieces, other boards).
    explicit MiniGame(std::optional<int> storedLevel = std::nullopt,
                      const std::function<void(GameContent&)>& extend = {});

    float Step() { return scene.clock().FixedStep(); }
    void Tick(int frames = 1);
    void RunFor(float seconds);
    // Starts the level with this 0-based index and runs until its start routine has ended.
    void StartLevel(int storedLevel);

    GridManager& grid() { return *GridManager::Instance(); }

    GameContent content;
    engine::Scene scene;
};
