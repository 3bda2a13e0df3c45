#pragma once

#include "app/CommandLine.h"

namespace app {

// `mergefront play`: the game in a window until it is closed. Returns 0, 1 when the game cannot
// start (no display, no font), 2 for bad content.
int RunPlay(const PlayOptions& options);

}  // namespace app
