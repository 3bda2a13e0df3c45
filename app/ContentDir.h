#pragma once

#include <string>

namespace app {

// The content folder a command reads: `given` when set, else $MERGEFRONT_CONTENT, else the
// game's own folder.
std::string ResolveContentDir(const std::string& given);

}  // namespace app
