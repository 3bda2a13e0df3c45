#include "client/loop/GameLoop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "client/gl/GlErrors.h"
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

GameLoop::Result GameLoop::Run(const Options& options, RenderTarget* target,
                               const std::function<void()>& afterStep) {
    Result result;
    FixedStepper stepper(scene.clock().FixedStep(), kMaxCatchUpSteps);
    Clock::time_point last = Clock::now();
    while (options.frames == 0 || result.frames < options.frames) {
        if (!PumpEvents()) {
            result.closed = true;
            break;
        }
        const glm::ivec2 viewport = target ? target->Size() : window.DrawableSize();
        scene.SetScreenSize(viewport);

        const Clock::time_point frameStart = Clock::now();
        const double elapsed = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // The first frame steps once, so that what it shows has started.
        const int steps = options.stepPerFrame || result.frames == 0 ? 1 : stepper.Advance(elapsed);
        for (int i = 0; i < steps; ++i) {
            scene.Tick(static_cast<float>(stepper.Step()));
            if (afterStep) afterStep();
        }
        const Clock::time_point simulated = Clock::now();

        if (target) {
            target->Bind();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        renderer.Render(scene, viewport);
        if (options.measure) glFinish();
        const Clock::time_point rendered = Clock::now();
        if (options.checkGl) result.glErrors += GlErrors::Drain("while drawing a frame");
        if (!target) window.Swap();

        if (result.frames == 0) stats.SetFirstFrame(Milliseconds(Clock::now() - options.start));
        stats.Add(Milliseconds(simulated - frameStart), Milliseconds(rendered - simulated));
        ++result.frames;
    }
    return result;
}

}  // namespace client
