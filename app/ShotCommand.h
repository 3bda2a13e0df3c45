#pragma once

#include "app/CommandLine.h"

namespace app {

// `mergefront shot`: runs frames of the game with the renderer off-screen and writes the last one
// as a PNG of the window's size. Returns 0, 1 when the run fails (no display, an OpenGL error, the
// file cannot be written), 2 for bad arguments or content.
int RunShot(const ShotOptions& options);

}  // namespace app
