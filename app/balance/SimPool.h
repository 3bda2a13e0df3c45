#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Runs `mergefront sim` children, each on one seed and its own fresh save, at most `jobs` at a time:
// separate processes keep each game's single-threaded scene to itself.
class SimPool {
public:
    // Plays from `level` on, in order and retrying what it fails, until it has won `lastLevel`; a run
    // of one level plays it once.
    struct Run {
        int level;
        int lastLevel;
        std::uint64_t seed;
    };
    struct Finished {
        Run run;
        int exitCode;        // -1 when a signal ended it or it could not start
        std::string output;  // its standard output
        std::string errors;  // its standard error, or why it could not start
    };

    // The children run this very program, `program` by name, even when its file is rebuilt during the
    // run; `simArguments` go after the run's own `sim --level L --levels N --seed S`.
    SimPool(std::string program, std::vector<std::string> simArguments, int jobs);

    // Plays every run, handing each to `finished` as it ends and telling `progress` how many are
    // done. False when `stopRequested` turned true first: the children still running are stopped.
    bool Play(const std::vector<Run>& runs, const std::function<void(const Finished&)>& finished,
              const std::function<void(int)>& progress, const std::function<bool()>& stopRequested);

private:
    std::vector<std::string> ArgumentsFor(const Run& run) const;

    std::string program;
    // The running program's own file (/proc/PID/exe), which stays what it was when a build replaces
    // the file under its name.
    std::string executable;
    std::vector<std::string> simArguments;
    int jobs;
};

}  // namespace app
