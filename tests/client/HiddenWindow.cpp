/*
 * Turns the runtime_error of a failed window into a null result plus its message; other exception
 * types pass through to the caller.
 */
#include "HiddenWindow.h"

#include <stdexcept>

namespace client {

std::unique_ptr<Window> OpenHiddenWindow(std::string& error) {
    try {
        Window::Options options;
        options.visible = false;
        options.vsync = false;
        return std::make_unique<Window>(options);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    return nullptr;
}

}  // namespace client
