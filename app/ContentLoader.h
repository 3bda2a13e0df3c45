#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "game/content/ContentError.h"

class GameContent;

namespace app {

// The game's content for a command, or null after printing to stderr, under the command's name,
// every reason it is not valid.
std::unique_ptr<GameContent> LoadContentFor(const char* command);

// Every problem once, one a line, in the order found; past kMaxErrorLines, a count of the rest.
void PrintContentErrors(std::FILE* out, const std::vector<ContentError>& errors);
constexpr std::size_t kMaxErrorLines = 300;

}  // namespace app
