#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/OffscreenRenderer.h"
#include "client/render/CanvasPlacement.h"
#include "client/render/QuadBuffer.h"
#include "client/render/Renderer.h"
#include "client/render/UiPainter.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "engine/ui/Canvas.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "testsupport/FlyingCoins.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

using Quillsend::FakeLeaderboard::Leaderboard;

// Building the UI draw list of the map, the heaviest screen between levels: its seven points, the
// road, the glow and the play button, with (range(0) 1) the ten coins of a won level in flight and
// the counter counting.
// A returning player on the map at 540x960.
MapCanvas& OpenMap(testsupport::RealGame& game) {
    game.Scene().SetScreenSize({540, 960});
    game.StartReturning(6);
    testsupport::TickFrames(game.Scene(), 60);
    return *MapCanvas::Instance();
}

// The map 2.15 s after a won level's result: all ten coins are out, none has landed yet.
void FlyCoins(testsupport::RealGame& game, MapCanvas& map) {
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, 7);
    Coins::SetCoins(500);
    MapCanvas::WonCoins = 120;
    map.ReInit();
    testsupport::TickFrames(game.Scene(), 120 * 2 + 18);
}

void BM_PaintMapScreen(benchmark::State& state) {
    testsupport::RealGame game;
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    MapCanvas& map = OpenMap(game);
    if (state.range(0) != 0) FlyCoins(game, map);
    const client::FontAtlas font(client::FontFiles::Locate(), game.Content().pictures.Glyphs());
    client::UiPainter painter(font, game.Content().pictures);
    client::QuadBuffer quads;
    const engine::Canvas& canvas = *map.object().GetComponent<engine::Canvas>();
    for (auto _ : state) {
        quads.Clear();
        quads.Begin(client::QuadBuffer::Layer::Screen);
        painter.BeginFrame();
        painter.Paint(canvas, client::CanvasPlacement::Screen(canvas), quads);
        benchmark::DoNotOptimize(quads.Vertices().data());
    }
    state.counters["coins"] = static_cast<double>(testsupport::FlyingCoins(game.Scene()).size());
    state.counters["vertices"] = static_cast<double>(quads.Vertices().size());
}
BENCHMARK(BM_PaintMapScreen)->Arg(0)->Arg(1)->ArgName("coinsFlying")->Unit(benchmark::kMicrosecond);

// A whole frame at 540x960 on whatever OpenGL the display offers (Mesa's software renderer under
// xvfb-run), the world behind included: the map with its coins in flight (screen:0), or the rank
// leaderboard the map's button opens, its rows in place (screen:1).
void BM_FrameMapScreens(benchmark::State& state) {
    OffscreenRenderer renderer(state);
    if (!renderer.Ready()) return;
    testsupport::RealGame game;
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    MapCanvas& map = OpenMap(game);
    if (state.range(0) == 0) {
        FlyCoins(game, map);
    } else {
        game.RunUntilTheLoadingScreenHides();
        testsupport::TapCentre(game.Scene(), map.leaderboardbutton->object());
        testsupport::TickFrames(game.Scene(), 240);
        if (!Leaderboard::Instance()->CurrentPopup()->IsShowing()) {
            state.SkipWithError("the leaderboard did not open");
            return;
        }
    }
    renderer.DrawFrames(state, game.Scene(), 1);
}
BENCHMARK(BM_FrameMapScreens)
    ->ArgsProduct({{0, 1}, {1, 4}})
    ->ArgNames({"screen", "samples"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
