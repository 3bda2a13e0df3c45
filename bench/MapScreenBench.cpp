#include <benchmark/benchmark.h>

#include <string>

#include "client/render/CanvasPlacement.h"
#include "client/render/QuadBuffer.h"
#include "client/render/UiPainter.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "engine/ui/Canvas.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/ui/MapCanvas.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// Building the UI draw list of the map, the heaviest screen between levels: its seven points, the
// road, the glow and the play button, with (range(0) 1) the ten coins of a won level in flight and
// the counter counting.
void BM_PaintMapScreen(benchmark::State& state) {
    testsupport::RealGame game;
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    game.Scene().SetScreenSize({540, 960});
    game.StartReturning(6);
    testsupport::TickFrames(game.Scene(), 60);
    MapCanvas& map = *MapCanvas::Instance();
    const std::size_t built = map.Panel()->ChildCount();
    if (state.range(0) != 0) {
        PlayerPrefs::SetInt(PrefKeys::CurrentLevel, 7);
        Coins::SetCoins(500);
        MapCanvas::WonCoins = 120;
        map.ReInit();
        testsupport::TickFrames(game.Scene(), 120 * 2 + 30);  // 2.25 s: every coin is up
    }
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
    state.counters["coins"] = static_cast<double>(map.Panel()->ChildCount() - built);
    state.counters["vertices"] = static_cast<double>(quads.Vertices().size());
}
BENCHMARK(BM_PaintMapScreen)->Arg(0)->Arg(1)->ArgName("coinsFlying")->Unit(benchmark::kMicrosecond);

}  // namespace
