#include <benchmark/benchmark.h>

#include <string>

#include <epoxy/gl.h>

#include "bench/OffscreenRenderer.h"
#include "client/gl/RenderTarget.h"
#include "client/models/ModelLibrary.h"
#include "client/render/CanvasPlacement.h"
#include "client/render/DrawList.h"
#include "client/render/QuadBuffer.h"
#include "client/render/SceneCollector.h"
#include "client/render/UiPainter.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/level/GridManager.h"
#include "game/level/TurnEvents.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"
#include "testsupport/RealContent.h"
#include "testsupport/RealGame.h"

namespace {

// A real level of a returning player at 540x960, its start played out, with the turn banner in the
// middle of the screen: the HUD as a player sees it mid-level.
class HudOnScreen {
public:
    explicit HudOnScreen(benchmark::State& state) {
        if (!game.Loaded()) {
            state.SkipWithError(game.Error().c_str());
            return;
        }
        game.Scene().SetScreenSize({540, 960});
        game.StartReturning(4);
        GridManager::Instance()->Init();
        testsupport::TickFrames(game.Scene(), 300);
        TurnEvents::TurnStarted.Raise(GameChance::Player);
        testsupport::TickFrames(game.Scene(), 72);
    }

    bool Ready() const { return game.Loaded(); }
    engine::Scene& Scene() { return game.Scene(); }
    const engine::Canvas& HudCanvas() const {
        return *UIManager::Instance()->TurnInfo->object().GetComponentInParent<engine::Canvas>();
    }

private:
    testsupport::RealGame game;
};

// Building the HUD canvas's draw list: range(0) 0 keeps the labels (their layouts cached), 1 rewrites
// the moves counter every frame, as a turn does at most once.
void BM_PaintHud(benchmark::State& state) {
    HudOnScreen hud(state);
    if (!hud.Ready()) return;
    const engine::PictureCatalog pictures = testsupport::RealContent::Pictures();
    const client::FontAtlas font(client::FontFiles::Locate(), pictures.Glyphs());
    client::UiPainter painter(font, pictures);
    client::QuadBuffer quads;
    const engine::Canvas& canvas = hud.HudCanvas();
    engine::Text& counter = *UIManager::Instance()->playerCount;
    const bool changing = state.range(0) != 0;
    const std::string texts[2] = {"7/12", "6/12"};
    int frame = 0;
    for (auto _ : state) {
        if (changing) counter.text = texts[++frame % 2];
        quads.Clear();
        quads.Begin(client::QuadBuffer::Layer::Screen);
        painter.BeginFrame();
        painter.Paint(canvas, client::CanvasPlacement::Screen(canvas), quads);
        benchmark::DoNotOptimize(quads.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(quads.Vertices().size());
}
BENCHMARK(BM_PaintHud)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMicrosecond);

// The renderer's CPU share of the whole mid-level frame, board, units and every canvas with the HUD.
void BM_CollectLevelWithHud(benchmark::State& state) {
    HudOnScreen hud(state);
    if (!hud.Ready()) return;
    client::ModelLibrary models;
    const engine::PictureCatalog pictures = testsupport::RealContent::Pictures();
    const client::FontAtlas font(client::FontFiles::Locate(), pictures.Glyphs());
    client::SceneCollector collector(models, font, pictures);
    client::DrawList list;
    client::PortraitTiles portraits;
    for (auto _ : state) {
        collector.Collect(hud.Scene(), list, portraits);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
}
BENCHMARK(BM_CollectLevelWithHud)->Unit(benchmark::kMicrosecond);

// A whole frame of that level at 540x960 on whatever OpenGL the display offers (Mesa's software
// renderer under xvfb-run): scene walk, drawing, and waiting for the GPU to finish.
void BM_FrameLevelWithHud(benchmark::State& state) {
    OffscreenRenderer renderer(state);
    if (!renderer.Ready()) return;
    HudOnScreen hud(state);
    if (!hud.Ready()) return;
    client::RenderTarget target({540, 960}, 4);
    for (auto _ : state) {
        target.Bind();
        renderer.Get().Render(hud.Scene(), target.Size());
        glFinish();
    }
}
BENCHMARK(BM_FrameLevelWithHud)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
