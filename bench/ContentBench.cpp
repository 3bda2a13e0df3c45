#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/content/GameContent.h"

namespace {

// The game's content folder beside this file, unless $MERGEFRONT_CONTENT names another.
std::string ContentDir() {
    if (const char* dir = std::getenv("MERGEFRONT_CONTENT"); dir && *dir) return dir;
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
}

// Start-up reads and checks every content file; the target is well under 50 ms.
void BM_LoadAndValidateContent(benchmark::State& state) {
    const std::string dir = ContentDir();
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
