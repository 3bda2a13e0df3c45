#pragma once

#include <string>

// A command line run through the shell, as a player types it, with what it printed to standard
// output (and standard error, where the command line sends it there).
class ProgramRun {
public:
    struct Outcome {
        int exitCode = -1;  // -1 when the command could not run or did not exit
        std::string output;
    };

    static Outcome Shell(const std::string& commandLine);
};
