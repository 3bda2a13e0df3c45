#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "client/loop/GameLoop.h"
#include "client/platform/InputMapper.h"

class GameContent;

namespace engine {
class Scene;
}  // namespace engine

namespace client {
class RenderTarget;
class Renderer;
class Window;
}  // namespace client

namespace app {

// What play and shot share: the font, the content and the save are checked first, then the window
// opens and the game scene is built exactly as the simulation builds it, on the renderer's screen.
class WindowedGame {
public:
    struct Setup {
        const char* command = "play";
        WindowSize window;
        bool visible = true;
        bool vsync = true;
        bool audio = true;
        std::string savePath;
        std::uint64_t seed = 1;
    };

    // Null after printing what is wrong to stderr; exitCode then says what kind of failure it was.
    static std::unique_ptr<WindowedGame> Open(const Setup& setup, int& exitCode);
    ~WindowedGame();

    engine::Scene& scene() { return *gameScene; }
    client::InputMapper& input() { return inputMapper; }
    // Runs frames; a level that has finished moves on to the next one, as the simulation's runner
    // does, until the result screens take that over.
    client::GameLoop::Result Run(const client::GameLoop::Options& options, client::RenderTarget* target);
    const client::FrameStats& Stats() const { return loop->Stats(); }

private:
    WindowedGame() = default;
    void AfterStep();

    std::unique_ptr<GameContent> content;
    std::unique_ptr<client::Window> window;
    std::unique_ptr<client::Renderer> renderer;
    std::unique_ptr<engine::Scene> gameScene;
    client::InputMapper inputMapper;
    std::unique_ptr<client::GameLoop> loop;
    bool nextLevelPending = false;
};

}  // namespace app
