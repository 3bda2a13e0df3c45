/*
 * Each pass of Run pumps events, gives the scene the frame's size, runs the simulation steps that
 * are due, binds a framebuffer, renders, and presents unless drawing off-screen. Clock readings
 * between the stages feed the statistics. BindFrame, Present and ReadFrame share target: while it
 * exists, frames are drawn into it and Present copies it to the window; while it is null, drawing
 * goes straight to the window.
 */
#include "client/loop/GameLoop.h"

#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "client/gl/GlErrors.h"
#include "client/gl/GlInfo.h"
#include "client/gl/RenderTarget.h"
#include "client/loop/FixedStepper.h"
#include "client/platform/InputMapper.h"
#include "client/platform/Window.h"
#include "client/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace client {

namespace {

double Milliseconds(GameLoop::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

// The sample count is read from the current GL context, so that has to exist before the loop is
// built.
GameLoop::GameLoop(Window& window, Renderer& renderer, engine::Scene& scene, InputMapper& input)
    : window(window), renderer(renderer), scene(scene), input(input), samples(GlInfo::FrameSamples()) {}

// Defined here because unique_ptr needs the complete RenderTarget to delete it, and the header
// only declares that type.
GameLoop::~GameLoop() = default;

bool GameLoop::PumpEvents() {
    const glm::ivec2 windowSize = window.Size();
    const glm::ivec2 drawableSize = window.DrawableSize();
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        input.Handle(event, scene.input(), windowSize, drawableSize);
    }
    return open;
}

void GameLoop::BindFrame(glm::ivec2 size, bool offscreen) {
    if (!offscreen && samples <= 1) {
        // A target left over would make Present copy its old image over the window.
        target.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Made again only when the window is resized.
    if (!target || target->Size() != size) target = std::make_unique<RenderTarget>(size, samples);
    target->Bind();
}

void GameLoop::Present(glm::ivec2 size, Clock::time_point frameStart) {
    if (target) target->BlitToWindow(size);
    window.Swap();
    if (window.Vsynced()) return;
    // Without vsync a frame would follow the last at once and keep a core busy drawing unseen frames.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / window.RefreshRate()));
    // Counting from the frame's start makes its work part of the period: at 60 Hz, 6 ms of work
    // leaves about 10.7 ms of sleep. A frame that overran does not sleep.
    std::this_thread::sleep_until(frameStart + period);
}

GameLoop::Result GameLoop::Run(const Options& options, const StepHooks& hooks) {
    Result result;
    const bool offscreen = options.offscreenSize.x > 0 && options.offscreenSize.y > 0;
    FixedStepper stepper(scene.clock().FixedStep(), kMaxCatchUpSteps);
    Clock::time_point last = Clock::now();
    while (options.frames == 0 || result.frames < options.frames) {
        if (!PumpEvents()) {
            result.closed = true;
            break;
        }
        const glm::ivec2 size = offscreen ? options.offscreenSize : window.DrawableSize();
        scene.SetScreenSize(size);

        const Clock::time_point frameStart = Clock::now();
        const double elapsed = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // The first frame steps once, so that what it shows has started.
        const int steps = options.stepPerFrame || result.frames == 0 ? 1 : stepper.Advance(elapsed);
        // There may be no step at all on a fast display, and the frame is still drawn. With a step
        // of 1/120 s, 16.7 ms gives two.
        for (int i = 0; i < steps; ++i) {
            if (hooks.before) hooks.before();
            scene.Tick(static_cast<float>(stepper.Step()));
            if (hooks.after) hooks.after();
        }
        const Clock::time_point simulated = Clock::now();

        BindFrame(size, offscreen);
        renderer.Render(scene, size);
        // An off-screen frame is never presented, so nothing else makes the driver wait for it: it
        // would queue frame after frame, and their memory, ahead of the GPU.
        if (options.measure || offscreen) glFinish();
        // Taken before the error check and Present, so the swap and any wait for vsync do not
        // count as rendering.
        const Clock::time_point rendered = Clock::now();
        if (options.checkGl) result.glErrors += GlErrors::Drain("while drawing a frame");
        if (!offscreen) Present(size, frameStart);

        if (result.frames == 0) {
            stats.SetFirstFrame(Milliseconds(Clock::now() - options.start));
            // The time this hook takes falls into the next frame's elapsed, where the stepper
            // limits the catching up.
            if (hooks.firstFrameUp) hooks.firstFrameUp();
        }
        stats.Add(Milliseconds(simulated - frameStart), Milliseconds(rendered - simulated));
        ++result.frames;
    }
    return result;
}

glm::ivec2 GameLoop::ReadFrame(std::vector<std::uint8_t>& rgba) const {
    rgba.clear();
    if (!target) return glm::ivec2(0);
    target->ReadPixels(rgba);
    return target->Size();
}

}  // namespace client
