/*
 * Runs a command line through popen, drains its standard output first and only then calls pclose,
 * which waits for the shell and yields its status.
 */
#include "tests/app/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>

ProgramRun::Outcome ProgramRun::Shell(const std::string& commandLine) {
    Outcome run;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
