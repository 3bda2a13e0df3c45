#pragma once

#include <memory>

#include <benchmark/benchmark.h>

#include "client/platform/Window.h"
#include "client/render/Renderer.h"

namespace client {
class RenderTarget;
}  // namespace client

namespace engine {
class Scene;
}  // namespace engine

// The renderer of a hidden window without vsync, with the game's fonts and pictures, for the frame
// benchmarks; where no window opens (outside xvfb-run, say) the benchmark is skipped with the reason.
class OffscreenRenderer {
public:
    explicit OffscreenRenderer(benchmark::State& state);

    bool Ready() const { return renderer != nullptr; }
    client::Renderer& Get() { return *renderer; }
    // A new renderer in the same context: nothing drawn before is kept (the portraits, say).
    void Rebuild();
    // Every iteration one frame of the scene as it stands at 540x960, drawn into a target of
    // state.range(sampleArg) samples and waited for.
    void DrawFrames(benchmark::State& state, engine::Scene& scene, int sampleArg);
    // One frame of the scene as it stands, drawn into target and waited for.
    void DrawFrame(client::RenderTarget& target, engine::Scene& scene);

private:
    std::unique_ptr<client::Window> window;  // declared first: the GL context outlives the renderer
    std::unique_ptr<client::Renderer> renderer;
};
