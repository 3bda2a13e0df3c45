#include <string>

#include <benchmark/benchmark.h>

#include "game/content/GameContent.h"
#include "testsupport/RealContent.h"

namespace {

// Start-up synthesises every sound and both music loops while the window opens, off the main
// thread; the target is well under 100 ms, so that the first frame stays within 300 ms of start.
void BM_SynthesiseEverySound(benchmark::State& state) {
    std::string error;
    const auto content = testsupport::RealContent::Load(error);
    if (!content) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        auto clips = content->sounds.Render();
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
