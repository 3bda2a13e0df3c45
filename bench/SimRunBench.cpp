#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"
#include "testsupport/RealContent.h"

namespace {

constexpr int kLevelsPerRun = 5;

// The headless run as `mergefront sim` plays it, without a document: from a fresh save, the bot
// through the map, the matchmaking screen, the level and its result screen, five levels a run. The
// counter is levels played per wall-clock second.
void BM_SimLevelsThroughTheScreens(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<GameContent> content = testsupport::RealContent::Load(error);
    if (!content) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    SimRunner::Options options;
    options.levels = kLevelsPerRun;
    options.document = false;
    int levels = 0;
    for (auto _ : state) {
        const SimRunner::Result run =
            SimRunner(*content, options).Run(std::make_unique<engine::MemoryPrefs>());
        if (run.exitCode != 0) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        levels += run.summary.won + run.summary.failed;
    }
    state.counters["levelsPerSecond"] = benchmark::Counter(levels, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimLevelsThroughTheScreens)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
