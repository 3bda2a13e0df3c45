#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "bench/OffscreenRenderer.h"
#include "client/gl/RenderTarget.h"
#include "client/render/Renderer.h"
#include "game/core/Coins.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/UpgradePanel.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// Opening the upgrade panel from the map at 540x960: its refresh of every card (the roster reloaded
// from the store, texts, bars, buttons and the portraits asked for) and the frame that shows it.

UpgradePanel& OnTheMap(testsupport::RealGame& game) {
    game.Scene().SetScreenSize({540, 960});
    game.StartReturning(6);
    game.RunUntilTheLoadingScreenHides();
    Coins::SetCoins(2000);
    return *MapCanvas::Instance()->upgradePanel;
}

// Closed again, out of the timing.
void Close(benchmark::State& state, testsupport::RealGame& game, UpgradePanel& panel) {
    state.PauseTiming();
    panel.Hide();
    testsupport::TickFrames(game.Scene(), 30);
    state.ResumeTiming();
}

// The game's side of an opening, headless: Show and the frame that runs it.
void BM_OpenUpgradePanel(benchmark::State& state) {
    testsupport::RealGame game;
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    UpgradePanel& panel = OnTheMap(game);
    for (auto _ : state) {
        panel.Show();
        testsupport::TickFrames(game.Scene(), 1);
        Close(state, game, panel);
    }
}
BENCHMARK(BM_OpenUpgradePanel)->Unit(benchmark::kMicrosecond);

// The opening and its first frame drawn, on whatever OpenGL the display offers (Mesa's software
// renderer under xvfb-run). range(0) 1: the renderer is new each time, so every portrait is rendered
// (a first opening); 0: the portraits are the ones rendered by an earlier opening.
void BM_FrameUpgradePanelOpening(benchmark::State& state) {
    OffscreenRenderer renderer(state);
    if (!renderer.Ready()) return;
    testsupport::RealGame game;
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    UpgradePanel& panel = OnTheMap(game);
    const bool first = state.range(0) != 0;
    client::RenderTarget target({540, 960}, 4);
    std::size_t portraits = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            renderer.Rebuild();
            state.ResumeTiming();
        }
        panel.Show();
        testsupport::TickFrames(game.Scene(), 1);
        target.Bind();
        renderer.Get().Render(game.Scene(), target.Size());
        glFinish();
        portraits = renderer.Get().PortraitsRendered();
        Close(state, game, panel);
    }
    state.counters["portraitsRendered"] = static_cast<double>(portraits);
}
BENCHMARK(BM_FrameUpgradePanelOpening)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("firstOpening")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
