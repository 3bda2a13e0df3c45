#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchContent.h"
#include "game/content/GameContent.h"

namespace {

// Start-up reads and checks every content file; the target is well under 50 ms.
void BM_LoadAndValidateContent(benchmark::State& state) {
    const std::string dir = bench_content::Dir();
    for (auto _ : state) {
        std::vector<ContentError> errors;
        auto content = GameContent::Load(dir, errors);
        if (!content) {
            state.SkipWithError(errors.empty() ? "no content" : errors.front().ToString().c_str());
            break;
        }
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_LoadAndValidateContent)->Unit(benchmark::kMillisecond);

}  // namespace
