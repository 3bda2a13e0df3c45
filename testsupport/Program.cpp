/*
 * Runs shell commands through a pipe and returns their output and exit code. The mergefront
 * helpers only put together a command line for RunShell.
 */
#include "testsupport/Program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

std::string QuotedMergefront() {
    return "'" + std::string(MERGEFRONT_BINARY) + "'";
}

ProgramRun RunMergefront(const std::string& arguments) {
    return RunShell(QuotedMergefront() + " " + arguments + " 2>&1");
}

ProgramRun RunMergefrontOn(const std::string& contentDir, const std::string& arguments) {
    // The variable is set for this one command only. The folder stands in single quotes, so spaces
    // are fine but an apostrophe would end the quoting.
    return RunShell("MERGEFRONT_CONTENT='" + contentDir + "' " + QuotedMergefront() + " " + arguments +
                    " 2>&1");
}

bool FullLengthRuns() {
    const char* full = std::getenv("MERGEFRONT_FULL");
    return full && std::string(full) == "1";
}

ProgramRun RunShell(const std::string& commandLine) {
    ProgramRun run;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // Reads to the end before closing, so a long output cannot block the command on a full pipe.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
