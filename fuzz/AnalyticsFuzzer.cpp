// An analytics file as the report reads it: any bytes, torn lines and foreign text included. Every
// line is either counted or skipped with its reason, and the counts add up.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "app/AnalyticsFunnel.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/HeapBound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HeapBound::Input measured;
    const std::string text = FuzzGame::Text(data, size);
    std::istringstream in(text);
    app::AnalyticsFunnel funnel;
    funnel.Read(in);

    long long counted = 0;
    for (const auto& [number, level] : funnel.Levels()) {
        if (number < 1) FuzzGame::Fault("a level numbered " + std::to_string(number) + " was counted");
        if (level.attempts < 0) FuzzGame::Fault("a negative attempt was kept");
        counted += level.starts + level.completions + level.failures + level.abandons;
    }
    if (counted != funnel.EventCount())
        FuzzGame::Fault("the levels' counts do not add up to the events counted");
    long long lines = 0;
    std::istringstream again(text);
    for (std::string line; std::getline(again, line);) lines += line.empty() ? 0 : 1;
    if (funnel.EventCount() + funnel.SkippedCount() != lines)
        FuzzGame::Fault("a line was neither counted nor skipped");
    return 0;
}
