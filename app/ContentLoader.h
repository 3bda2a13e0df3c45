#pragma once

#include <memory>

class GameContent;

namespace app {

// The game's content for a command, or null after printing to stderr, under the command's name,
// every reason it is not valid.
std::unique_ptr<GameContent> LoadContentFor(const char* command);

}  // namespace app
