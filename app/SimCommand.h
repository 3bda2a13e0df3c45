#pragma once

#include "app/CommandLine.h"

namespace app {

// `mergefront sim`: the game headless. Returns 0, 1 when the run fails, 2 for bad arguments or
// content.
int RunSim(const SimOptions& options);

}  // namespace app
