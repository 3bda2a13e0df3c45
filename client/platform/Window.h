#pragma once

#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace client {

// The game's window and its OpenGL 3.3 core context (SDL2 video; epoxy resolves GL calls). Its own
// framebuffer has no multisampling: frames that want it are drawn off-screen and copied in.
class Window {
public:
    struct Options {
        glm::ivec2 size{540, 960};
        bool visible = true;
        bool vsync = true;
        std::string title = "Mergefront";
    };

    // Throws std::runtime_error saying why (no display, no OpenGL 3.3) when the window cannot open.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in its own coordinates (points on high-DPI screens) and in framebuffer pixels.
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    void Swap();
    // Whether Swap waits for the display; without it the loop paces itself.
    bool Vsynced() const { return vsynced; }
    // Frames per second of the display the window is on (60 when it cannot tell).
    int RefreshRate() const;

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool vsynced = false;
};

}  // namespace client
