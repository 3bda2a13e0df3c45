#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "client/loop/FrameStats.h"

namespace engine {
class Scene;
}  // namespace engine

namespace client {

class InputMapper;
class RenderTarget;
class Renderer;
class Window;

// The client's frame loop: device events into the scene's input, the simulation at its fixed step
// (decoupled from the display through an accumulator), one render per display frame, and presenting
// with vsync (or paced by the clock without it). Ends when the window is closed or after a set
// number of frames.
class GameLoop {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        int frames = 0;  // 0: until the window closes
        // Draws frames of this size off-screen and presents nothing (screenshots), waiting for each
        // frame's drawing; zero draws at the window's drawable size and presents.
        glm::ivec2 offscreenSize{0};
        // Exactly one simulation step per frame, whatever the wall clock says: a screenshot run then
        // shows the same moment on every machine.
        bool stepPerFrame = false;
        // Waits for the GPU inside each frame's timing, so --stats counts the drawing, not its queueing.
        bool measure = false;
        bool checkGl = true;
        Clock::time_point start = Clock::now();  // what the first frame's delay is measured from
    };

    struct Result {
        int frames = 0;
        int glErrors = 0;
        bool closed = false;  // the window was closed
    };

    // Caps how much simulation one frame catches up on after a stall (about 42 ms at 120 Hz).
    static constexpr int kMaxCatchUpSteps = 5;

    GameLoop(Window& window, Renderer& renderer, engine::Scene& scene, InputMapper& input);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // What the program does around every simulation step (a bot feeding the pointer before it,
    // level bookkeeping after it).
    // And, once, what waits until the first frame is up (what the first screen does not show).
    struct StepHooks {
        std::function<void()> before;
        std::function<void()> after;
        std::function<void()> firstFrameUp;
    };

    Result Run(const Options& options, const StepHooks& hooks = {});
    const FrameStats& Stats() const { return stats; }
    // The last frame drawn, as RGBA rows from the top; empty when no frame was drawn off-screen.
    glm::ivec2 ReadFrame(std::vector<std::uint8_t>& rgba) const;

private:
    // False once the window was asked to close.
    bool PumpEvents();
    // Binds where this frame draws: an off-screen target of `size` when one is needed, else the window.
    void BindFrame(glm::ivec2 size, bool offscreen);
    void Present(glm::ivec2 size, Clock::time_point frameStart);

    Window& window;
    Renderer& renderer;
    engine::Scene& scene;
    InputMapper& input;
    FrameStats stats;
    int samples = 1;
    std::unique_ptr<RenderTarget> target;
};

}  // namespace client
