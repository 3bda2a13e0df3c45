#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchContent.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/authoring/GameScene.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/content/GameContent.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/GridManager.h"

namespace {

constexpr float kStep = 1.0f / 120.0f;
constexpr int kMoves = 8;
// A turn phase of 8 moves takes well under this; more means the game is stuck.
constexpr float kCapSeconds = 600.0f;

// The 1-based number of the first level with `moves` moves, or 0.
int LevelWithMoves(const GameContent& content, int moves) {
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        if (content.levels[i]->moves == moves) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The turn phase of an 8-move level, headless: from the end of the level start until the moves are
// spent, the greedy bot playing the player's side through the pointer and the opponent its own.
// The counter is simulated seconds per wall-clock second.
void BM_TurnPhase8MovesGreedy(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    std::string error;
    std::unique_ptr<GameContent> content = bench_content::Load(error);
    if (!content) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int level = LevelWithMoves(*content, kMoves);
    if (level == 0) {
        state.SkipWithError("no level of the content has 8 moves");
        return;
    }
    engine::Scene scene;
    scene.random().Seed(5);
    PlayerPrefs::SetInt("CurrentLevel", level - 1);  // not a first launch: nothing starts by itself
    GameScene::Build(scene, *content);
    while (!GameManager::Instance()->StartSequenceFinished()) scene.Tick(kStep);
    GridManager& grid = *GridManager::Instance();

    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.levelTested = level;
        grid.GoToLevel();
        BotDriver driver(Bot::Named("greedy"));
        grid.Init();
        while (!grid.levelStartFinished) scene.Tick(kStep);
        const float start = scene.clock().Time();
        state.ResumeTiming();

        while (grid.CurrentLevelMoves() != 0 && scene.clock().Time() - start < kCapSeconds) {
            driver.Act(scene);
            scene.Tick(kStep);
            driver.Observe(scene);
        }

        state.PauseTiming();
        simulated += scene.clock().Time() - start;
        const bool spent = grid.CurrentLevelMoves() == 0;
        grid.Reset();
        scene.Tick(kStep);
        state.ResumeTiming();
        if (!spent) {
            state.SkipWithError("the level's moves were not spent");
            break;
        }
    }
    state.counters["simSecondsPerSecond"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurnPhase8MovesGreedy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
