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

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 30;
// A whole level takes a few minutes of game time; more means it is stuck.
constexpr float kCapSeconds = 900.0f;

// Whole levels headless, from Init to the result screen's call: the level start, the turns with the
// greedy bot on the player's side, the final battle and the march. Each iteration plays the next of
// levels 1-30 in turn, so a run of 30 iterations averages over all of them. The counter is simulated
// seconds per wall-clock second; the teardown between levels is not timed.
void BM_WholeLevelGreedy(benchmark::State& state) {
    testsupport::RealGame game;
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    engine::Scene& scene = game.Scene();
    scene.random().Seed(5);
    game.StartReturning();
    GridManager& grid = *GridManager::Instance();

    double simulated = 0.0;
    int level = kFirstLevel;
    for (auto _ : state) {
        grid.levelTested = level;
        grid.GoToLevel();
        BotDriver driver(Bot::Named("greedy"));
        grid.Init();
        const float start = scene.clock().Time();
        while (!grid.levelStartFinished && scene.clock().Time() - start < kCapSeconds) {
            testsupport::TickFrames(scene, 1);
        }
        while (!grid.ResultScreenOpened() && scene.clock().Time() - start < kCapSeconds) {
            driver.Act(scene);
            testsupport::TickFrames(scene, 1);
        }

        state.PauseTiming();
        simulated += scene.clock().Time() - start;
        const bool decided = grid.ResultScreenOpened();
        grid.Reset();
        testsupport::TickFrames(scene, 1);
        level = level == kLastLevel ? kFirstLevel : level + 1;
        state.ResumeTiming();
        if (!decided) {
            state.SkipWithError("a level reached no result");
            break;
        }
    }
    state.counters["simSecondsPerSecond"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelGreedy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace
