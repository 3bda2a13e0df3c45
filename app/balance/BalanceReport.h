#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/balance/LevelTally.h"
#include "app/balance/TargetBands.h"

namespace app {

// The levels of one target band added up: how a stretch of the curve reads against the design.
struct StretchResult {
    TargetBand band;
    int runs = 0;
    int wins = 0;
    int levels = 0;        // levels of the band that were played
    int levelsInBand = 0;  // of those, the ones whose rate lies within it (each-level bands)

    double WinRate() const { return runs == 0 ? 0.0 : static_cast<double>(wins) / runs; }
    // Where the stretch's rate stands against the band: "in band", "below" or "above"; empty with
    // nothing played.
    std::string Verdict() const;
};

// A finished balance run: what was played, how, and each level's tally.
struct BalanceReport {
    BotOptions play;
    bool campaign = false;
    int seeds = 0;
    int jobs = 0;
    int levelsPlayed = 0;  // retries included
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  // of the simulators, user and system time together
    std::vector<LevelTally> levels;

    // The target band a level's own rate is read against, if one is.
    std::optional<TargetBand> LevelBand(int level) const;
    // Every band of the bot and the way it played that covers a played level.
    std::vector<StretchResult> Stretches() const;

    int Runs() const;
    int Errors() const;
    // Levels played (retries included) per second of wall time.
    double LevelsPerSecond() const;
    // Levels played per second of one core's time: what a core gives when the machine is shared.
    double LevelsPerCpuSecond() const;

    // The table a designer reads: one line per level.
    std::string Table() const;
    // The reports as JSON: one report's document, or an array of them, in order, for several.
    static std::string Json(std::span<const BalanceReport> reports);
};

}  // namespace app
