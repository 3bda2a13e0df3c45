/*
 * Draws a scene into an offscreen target through a hidden window's renderer. If the window fails
 * to open, no renderer is built, so callers must check Ready first.
 */
#include "bench/OffscreenRenderer.h"

#include <stdexcept>

#include <epoxy/gl.h>

#include "client/gl/RenderTarget.h"

#include "client/text/FontFiles.h"
#include "testsupport/RealContent.h"

OffscreenRenderer::OffscreenRenderer(benchmark::State& state) {
    try {
        client::Window::Options options;
        options.visible = false;
        options.vsync = false;
        window = std::make_unique<client::Window>(options);
    } catch (const std::runtime_error& e) {
        state.SkipWithError(e.what());
        return;
    }
    Rebuild();
}

void OffscreenRenderer::Rebuild() {
    // Without this, the new renderer would be built while the old one still existed.
    renderer.reset();
    renderer = std::make_unique<client::Renderer>(std::make_unique<client::RenderAssets>(
        client::FontFiles::Locate(), testsupport::RealContent::Pictures()));
}

void OffscreenRenderer::DrawFrames(benchmark::State& state, engine::Scene& scene, int sampleArg) {
    // Created before the loop, so its setup is not timed.
    client::RenderTarget target({540, 960}, static_cast<int>(state.range(sampleArg)));
    for (auto _ : state) DrawFrame(target, scene);
}

void OffscreenRenderer::DrawFrame(client::RenderTarget& target, engine::Scene& scene) {
    target.Bind();
    renderer->Render(scene, target.Size());
    // Blocks until the GPU is done, so the time covers the drawing itself.
    glFinish();
}
