#pragma once

#include <memory>
#include <string>

#include "client/platform/Window.h"

namespace client {

// A hidden window without vsync, for drawing off-screen; null, with the reason in `error`, where no
// window can open (outside xvfb-run, say), so that the test can skip.
std::unique_ptr<Window> OpenHiddenWindow(std::string& error);

}  // namespace client
