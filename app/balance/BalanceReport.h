#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/balance/LevelTally.h"

namespace app {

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

    int Runs() const;
    int Errors() const;
    // Levels played (retries included) per second of wall time.
    double LevelsPerSecond() const;
    // Levels played per second of one core's time: what a core gives when the machine is shared.
    double LevelsPerCpuSecond() const;

    // The table a designer reads: one line per level.
    std::string Table() const;
    std::string Json() const;
};

}  // namespace app
