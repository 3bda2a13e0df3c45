#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "bench/OffscreenRenderer.h"
#include "client/render/CanvasPlacement.h"
#include "client/render/QuadBuffer.h"
#include "client/render/UiPainter.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "game/level/GridManager.h"
#include "game/ui/ResultScreens.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// The real game with a level won and its win screen at 2.3 s: the leaderboard popup with its ten
// rows and completion panel, the wallet and reward row over it, and coins in flight.
class WinScreen {
public:
    WinScreen() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        if (!game.Loaded()) throw std::runtime_error(game.Error());
        game.StartReturning(3);
        game.Scene().SetScreenSize({540, 960});
        GridManager& grid = *GridManager::Instance();
        grid.Init();
        while (!grid.levelStartFinished) testsupport::TickFrames(game.Scene(), 1);
        grid.LevelComplete();
        while (!ResultScreens::Instance()->Showing()) testsupport::TickFrames(game.Scene(), 1);
        testsupport::TickFrames(game.Scene(), static_cast<int>(2.3f / game.Scene().clock().FixedStep()));
    }

    engine::Scene& Scene() { return game.Scene(); }
    const engine::Canvas& Canvas(const char* name) {
        return *game.Scene().Find(name)->GetComponent<engine::Canvas>();
    }
    const engine::PictureCatalog& Pictures() { return game.Content().pictures; }

private:
    testsupport::RealGame game;
};

// Building the UI draw list of the heaviest result screen: the leaderboard's canvas and the win
// screen's canvas over it, texts unchanged (their layouts cached), as between two counter steps.
void BM_PaintWinScreen(benchmark::State& state) {
    WinScreen screen;
    const client::FontAtlas font(client::FontFiles::Locate(), screen.Pictures().Glyphs());
    client::UiPainter painter(font, screen.Pictures());
    client::QuadBuffer quads;
    const engine::Canvas& board = screen.Canvas("Leaderboard");
    const engine::Canvas& win = screen.Canvas("WinScreen");
    for (auto _ : state) {
        quads.Clear();
        quads.Begin(client::QuadBuffer::Layer::Screen);
        painter.BeginFrame();
        painter.Paint(board, client::CanvasPlacement::Screen(board), quads);
        painter.Paint(win, client::CanvasPlacement::Screen(win), quads);
        benchmark::DoNotOptimize(quads.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(quads.Vertices().size());
}
BENCHMARK(BM_PaintWinScreen)->Unit(benchmark::kMicrosecond);

// A whole frame at 540x960 of the level with its win screen open (open:1) or closed (open:0) on whatever
// OpenGL the display offers (Mesa's software renderer under xvfb-run): scene walk, drawing, and waiting for
// the GPU. The game draws one sample a pixel on a software renderer, four otherwise.
void BM_FrameWinScreen(benchmark::State& state) {
    OffscreenRenderer renderer(state);
    if (!renderer.Ready()) return;
    WinScreen screen;
    if (state.range(0) == 0) {
        // The same level with its screens closed: what the screens add is the difference.
        for (const char* canvas : {"Leaderboard", "WinScreen"}) screen.Scene().Find(canvas)->SetActive(false);
    }
    renderer.DrawFrames(state, screen.Scene(), 1);
}
BENCHMARK(BM_FrameWinScreen)
    ->ArgsProduct({{0, 1}, {1, 4}})
    ->ArgNames({"open", "samples"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
