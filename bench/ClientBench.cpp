#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "bench/OffscreenRenderer.h"
#include "client/gl/RenderTarget.h"
#include "client/models/ModelLibrary.h"
#include "client/render/DrawList.h"
#include "client/render/Renderer.h"
#include "client/render/SceneCollector.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "testsupport/DemoScene.h"
#include "testsupport/RealContent.h"

namespace {

client::DemoScene::Options FullBoard() {
    client::DemoScene::Options options;
    options.fullBoard = true;
    return options;
}

// Reading a full board (36 cells, 40 animated units with health bars, HUD) into a draw list: the
// renderer's CPU share of a frame.
void BM_CollectFullBoard(benchmark::State& state) {
    client::DemoScene demo(FullBoard());
    client::ModelLibrary models;
    const engine::PictureCatalog pictures = testsupport::RealContent::Pictures();
    const client::FontAtlas font(client::FontFiles::Locate(), pictures.Glyphs());
    client::SceneCollector collector(models, font, pictures);
    client::DrawList list;
    client::PortraitTiles portraits;
    for (auto _ : state) {
        demo.Tick();
        collector.Collect(demo.scene, list, portraits);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
}
BENCHMARK(BM_CollectFullBoard)->Unit(benchmark::kMicrosecond);

// A whole frame of the full board at 540x960 on whatever OpenGL the display offers (Mesa's software
// renderer under xvfb-run): simulation tick, scene walk, drawing, and waiting for the GPU to finish.
void BM_FrameFullBoard(benchmark::State& state) {
    OffscreenRenderer renderer(state);
    if (!renderer.Ready()) return;
    client::DemoScene demo(FullBoard());
    client::RenderTarget target({540, 960}, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        demo.Tick();
        target.Bind();
        renderer.Get().Render(demo.scene, target.Size());
        glFinish();
    }
}
BENCHMARK(BM_FrameFullBoard)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("samples")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
