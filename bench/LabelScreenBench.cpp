#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/render/CanvasPlacement.h"
#include "client/render/QuadBuffer.h"
#include "client/render/UiPainter.h"
#include "client/text/FontAtlas.h"
#include "client/text/FontFiles.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/authoring/ui/UiKit.h"
#include "testsupport/RealContent.h"

namespace {

constexpr int kRows = 12;
constexpr int kColumns = 4;

// A screen full of kit labels, as a leaderboard or a result screen is: per row a name, two outlined
// numbers and a caption, on panels, with a coin icon.
std::vector<engine::Text*> BuildLabelScreen(engine::SceneObject& screen) {
    std::vector<engine::Text*> labels;
    for (int row = 0; row < kRows; ++row) {
        const float y = 800.0f - 140.0f * static_cast<float>(row);
        engine::SceneObject& panel = UiKit::Panel(screen, "Row", {{0.0f, y}, {1000.0f, 120.0f}})->object();
        UiKit::Icon(panel, "Coin", {{-440.0f, 0.0f}, {80.0f, 80.0f}}, "coin");
        for (int column = 0; column < kColumns; ++column) {
            const UiKit::TextRole role = column == 0 ? UiKit::TextRole::Body : UiKit::TextRole::Number;
            const float x = -260.0f + 230.0f * static_cast<float>(column);
            labels.push_back(UiKit::Label(panel, "Label", {{x, 0.0f}, {220.0f, 0.0f}}, role,
                                          column == 0 ? "Player " + std::to_string(row) : "1234")
                                 .Get());
        }
    }
    return labels;
}

// Building the UI draw list of that screen: range(0) 0 keeps the texts (the layouts are cached), 1
// changes every label every frame (each one laid out again, as without the cache).
void BM_PaintLabelScreen(benchmark::State& state) {
    engine::Scene scene;
    scene.SetScreenSize({540, 960});
    engine::SceneObject& screen = UiKit::Screen(scene, "Screen", 0);
    const std::vector<engine::Text*> labels = BuildLabelScreen(screen);
    const engine::PictureCatalog pictures = testsupport::RealContent::Pictures();
    const client::FontAtlas font(client::FontFiles::Locate(), pictures.Glyphs());
    client::UiPainter painter(font, pictures);
    client::QuadBuffer quads;
    const engine::Canvas& canvas = *screen.GetComponent<engine::Canvas>();
    const bool changing = state.range(0) != 0;
    const std::string texts[2] = {"1234", "4321"};
    int frame = 0;
    for (auto _ : state) {
        if (changing) {
            ++frame;
            for (engine::Text* label : labels) label->text = texts[frame % 2];
        }
        quads.Clear();
        quads.Begin(client::QuadBuffer::Layer::Screen);
        painter.BeginFrame();
        painter.Paint(canvas, client::CanvasPlacement::Screen(canvas), quads);
        benchmark::DoNotOptimize(quads.Vertices().data());
    }
    state.counters["labels"] = static_cast<double>(labels.size());
    state.counters["vertices"] = static_cast<double>(quads.Vertices().size());
}
BENCHMARK(BM_PaintLabelScreen)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMicrosecond);

}  // namespace
