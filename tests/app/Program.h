#pragma once

#include <string>

namespace test {

struct ProgramRun {
    int exitCode = -1;   // -1 when it did not exit by itself
    std::string output;  // standard output and error together
};

// Runs the built mergefront program with the arguments (already quoted for the shell).
ProgramRun RunMergefront(const std::string& arguments);
// Runs a whole shell command line, for a run that needs its own environment or redirections;
// the output is what reaches standard output.
ProgramRun RunShell(const std::string& commandLine);

}  // namespace test
