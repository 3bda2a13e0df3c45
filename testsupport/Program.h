#pragma once

#include <string>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;   // -1 when it did not exit by itself
    std::string output;  // standard output and error together, unless the command line redirects them
};

// The built mergefront program's path, quoted for the shell.
std::string QuotedMergefront();
// Runs the built program with the arguments (already quoted for the shell).
ProgramRun RunMergefront(const std::string& arguments);
// The same, reading its content from another folder.
ProgramRun RunMergefrontOn(const std::string& contentDir, const std::string& arguments);
// True when MERGEFRONT_FULL=1 asks the long tests (kills, soak) for their full length.
bool FullLengthRuns();
// Runs a whole shell command line, for a run that needs its own environment or redirections.
ProgramRun RunShell(const std::string& commandLine);

}  // namespace testsupport
