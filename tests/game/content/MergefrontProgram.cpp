/*
 * Runs the game binary through a shell, with the content folder passed in an environment variable,
 * and gathers its merged output and exit code.
 */
#include "tests/game/content/MergefrontProgram.h"

#include <sys/wait.h>

#include <cstdio>

#include "tests/game/content/ContentFolder.h"

ProgramOutcome RunMergefront(const ContentFolder& folder, const std::string& arguments) {
    const std::string command =
        "MERGEFRONT_CONTENT='" + folder.Path() + "' '" + MERGEFRONT_BINARY + "' " + arguments + " 2>&1";
    ProgramOutcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    // WEXITSTATUS means something only after a normal exit, so any other ending reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
