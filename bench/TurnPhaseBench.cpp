#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/content/GameContent.h"
#include "game/level/GridManager.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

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
    testsupport::RealGame game;
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    const int level = LevelWithMoves(game.Content(), kMoves);
    if (level == 0) {
        state.SkipWithError("no level of the content has 8 moves");
        return;
    }
    engine::Scene& scene = game.Scene();
    scene.random().Seed(5);
    game.StartReturning(level - 1);
    GridManager& grid = *GridManager::Instance();

    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.levelTested = level;
        grid.GoToLevel();
        BotDriver driver(Bot::Named("greedy"));
        grid.Init();
        while (!grid.levelStartFinished) testsupport::TickFrames(scene, 1);
        const float start = scene.clock().Time();
        state.ResumeTiming();

        while (grid.CurrentLevelMoves() != 0 && scene.clock().Time() - start < kCapSeconds) {
            driver.Act(scene);
            testsupport::TickFrames(scene, 1);
            driver.Observe(scene);
        }

        state.PauseTiming();
        simulated += scene.clock().Time() - start;
        const bool spent = grid.CurrentLevelMoves() == 0;
        grid.Reset();
        testsupport::TickFrames(scene, 1);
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
