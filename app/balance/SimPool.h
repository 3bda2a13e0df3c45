#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Runs `mergefront sim` children, each on one seed and its own fresh save, at most `jobs` at
// a time: separate processes keep each game's single-threaded scene to itself. Each child is a fork of
// this process that runs the program's command line on the sim's arguments, as a fresh start of the
// program would, without loading and linking the program again for every level.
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

        // The simulator says why it failed on the last line of its standard error.
        std::string LastErrorLine() const;
    };

    // The program's entry point, given the arguments of a command line.
    using Main = std::function<int(int argc, char** argv)>;

    // The children call `main` with `program` as their name and `simArguments` after
    // the run's own `sim --level L --seed S --levels N`. Being copies, they go on running the program that
    // started even when a build replaces its file during the run.
    SimPool(Main main, std::string program, std::vector<std::string> simArguments, int jobs);

    // Plays every run, handing each to `finished` as it ends and telling `progress` how many are
    // done. False when `stopRequested` turned true first: the children still running are stopped.
    bool Play(const std::vector<Run>& runs, const std::function<void(const Finished&)>& finished,
              const std::function<void(int)>& progress, const std::function<bool()>& stopRequested);

private:
    std::vector<std::string> ArgumentsFor(const Run& run) const;

    Main main;
    std::string program;
    std::vector<std::string> simArguments;
    int jobs;
};

}  // namespace app
