#pragma once

#include <string>

namespace test {

struct ProgramRun {
    int exitCode = -1;   // -1 when it did not exit by itself
    std::string output;  // standard output and error together
};

// Runs the built mergefront program with the arguments (already quoted for the shell).
ProgramRun RunMergefront(const std::string& arguments);

}  // namespace test
