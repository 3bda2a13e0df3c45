/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers questions about its size and
 * display. The constructor goes through video, window, context and swap interval in that order,
 * since each step needs the one before. A failed step releases what was already opened and throws
 * with the reason, so a constructed Window has both its window and its context.
 */
#include "client/platform/Window.h"

#include <stdexcept>

#include <SDL.h>
#include <epoxy/gl.h>

#include "client/platform/AllocatorTuning.h"
#include "engine/log/Log.h"

namespace client {

namespace {

// In epoxy's form, major * 10 + minor: 33 is OpenGL 3.3.
constexpr int kRequiredGlVersion = 33;

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

Window::Window(const Options& options) {
    AllocatorTuning::KeepFreedMemory();
    // Touch drives the pointer directly; mouse events made up from touches would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no display available: ") + SDL_GetError());
    // Without a display SDL falls back to drivers that draw nowhere: fine off-screen, not for playing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (options.visible && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display available: SDL found only its '" + driver + "' video driver");
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    RequestContext();
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.size.x, options.size.y, flags);
    if (!window) {
        // Copied before the clean-up, whose own SDL calls could replace the error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display available: cannot open a window: " + reason);
    }
    context = SDL_GL_CreateContext(window);
    // The version can be asked only with a current context, which SDL_GL_CreateContext provides;
    // the null check therefore comes first.
    if (!context || epoxy_gl_version() < kRequiredGlVersion) {
        const std::string reason =
            context ? "the driver offers OpenGL " + std::to_string(epoxy_gl_version()) : SDL_GetError();
        // The destructor does not run when a constructor throws, so everything opened so far is
        // released here.
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create an OpenGL 3.3 core context: " + reason);
    }
    // True only if vsync was asked for and the driver accepted it.
    vsynced = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (options.vsync && !vsynced)
        engine::Log::Info("vsync is not available ({}); pacing frames by the clock", SDL_GetError());
}

int Window::RefreshRate() const {
    constexpr int kFallback = 60;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    // SDL gives a refresh rate of 0 when it is unspecified, which falls back like an error.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return kFallback;
    return mode.refresh_rate;
}

Window::~Window() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window);
}

}  // namespace client
