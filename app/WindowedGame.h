#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/CommandLine.h"
#include "client/loop/GameLoop.h"
#include "client/platform/InputMapper.h"

class BotDriver;
class GameContent;

namespace engine {
class DeferredAudioBackend;
class Scene;
}  // namespace engine

namespace client {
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
        std::string analyticsPath;  // the analytics SDK's file; none when empty
        std::uint64_t seed = 1;
    };

    // Null after printing what is wrong to stderr; exitCode then says what kind of failure it was.
    static std::unique_ptr<WindowedGame> Open(const Setup& setup, int& exitCode);
    ~WindowedGame();

    engine::Scene& scene() { return *gameScene; }
    client::InputMapper& input() { return inputMapper; }
    // Lets a bot play the player's side through the pointer, as the simulation does.
    void SetBot(std::unique_ptr<BotDriver> driver);
    // Runs frames. The level the save names starts once the start sequence is done; a finished level
    // moves on to the next one, until the map and the result screens' buttons take that over. Throws
    // std::runtime_error naming the level when a level start fails.
    client::GameLoop::Result Run(const client::GameLoop::Options& options);
    const client::FrameStats& Stats() const { return loop->Stats(); }
    glm::ivec2 ReadFrame(std::vector<std::uint8_t>& rgba) const { return loop->ReadFrame(rgba); }

private:
    WindowedGame() = default;
    void BeforeStep();
    void AfterStep();
    void AfterFirstFrame();
    void ForeseePortraits();

    std::unique_ptr<GameContent> content;
    std::unique_ptr<client::Window> window;
    std::unique_ptr<client::Renderer> renderer;
    std::unique_ptr<engine::Scene> gameScene;
    // The scene's audio, owned by it; null when the game is silent.
    engine::DeferredAudioBackend* audio = nullptr;
    client::InputMapper inputMapper;
    std::unique_ptr<client::GameLoop> loop;
    std::unique_ptr<BotDriver> bot;
};

}  // namespace app
