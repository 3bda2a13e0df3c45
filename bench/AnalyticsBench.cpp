#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/services/FileAnalytics.h"
#include "game/analytics/GameData.h"

namespace {

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "mergefront-analytics-bench.ndjson").string();
}

void RemoveBenchFiles() {
    std::error_code ignored;
    for (const char* suffix : {"", ".1"}) std::filesystem::remove(BenchFile() + suffix, ignored);
}

// The analytics target (at most 50 us on the frame that makes it): one completed level, its params and
// record built as the game builds them, appended to the file. Rotations at the default cap are
// included in the average.
void BM_FileAnalyticsAppendOneLine(benchmark::State& state) {
    RemoveBenchFiles();
    GameData data;
    data.mission_data = GameData::MissionData(false, 12, 3);
    data.moves_data = GameData::MovesData(9);
    data.economic_data = GameData::EconomyData(4500);
    {
        engine::FileAnalytics sdk(BenchFile());
        for (auto _ : state) {
            engine::AnalyticsSdk::Params params = {{"level", 12},           {"attempt", 3},
                                                   {"is_tutorial", false},  {"mission_type", "Level"},
                                                   {"mission_id", "Level"}, {"record", data.ToJson()},
                                                   {"coins", 320}};
            sdk.MissionCompleted("level_12", std::move(params), {{"coins", "gold", 20}});
        }
        if (!sdk.Writing()) state.SkipWithError("the bench file could not be written");
    }
    RemoveBenchFiles();
}
BENCHMARK(BM_FileAnalyticsAppendOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace
