#pragma once

#include <chrono>
#include <functional>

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
// with vsync. Ends when the window is closed or after a set number of frames.
class GameLoop {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        int frames = 0;  // 0: until the window closes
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

    GameLoop(Window& window, Renderer& renderer, engine::Scene& scene, InputMapper& input)
        : window(window), renderer(renderer), scene(scene), input(input) {}

    // Draws into target when one is given (off-screen), else into the window, which is then presented.
    // afterStep runs after every simulation step.
    Result Run(const Options& options, RenderTarget* target, const std::function<void()>& afterStep = {});
    const FrameStats& Stats() const { return stats; }

private:
    // False once the window was asked to close.
    bool PumpEvents();

    Window& window;
    Renderer& renderer;
    engine::Scene& scene;
    InputMapper& input;
    FrameStats stats;
};

}  // namespace client
