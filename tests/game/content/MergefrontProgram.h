#pragma once

#include <string>

class ContentFolder;

struct ProgramOutcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs the built program on the folder's content, as a player's shell would.
ProgramOutcome RunMergefront(const ContentFolder& folder, const std::string& arguments);
