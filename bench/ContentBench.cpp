#include <string>

#include <benchmark/benchmark.h>

#include "game/content/GameContent.h"
#include "testsupport/RealContent.h"

namespace {

// Start-up reads and checks every content file; the target is well under 50 ms.
void BM_LoadAndValidateContent(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto content = testsupport::RealContent::Load(error);
        if (!content) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_LoadAndValidateContent)->Unit(benchmark::kMillisecond);

}  // namespace
