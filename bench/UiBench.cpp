/*
 * Times collecting the draw list of a menu and picking at a point in it, with four panels of 25 or
 * 100 rows. BuildMenu makes the tree before the timed loop, which then repeats the same query on
 * it. The objects belong to the scene, so the returned canvas reference is good only while that
 * scene lives.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPicker.h"

namespace {

// A screen of the size the game's menus reach: panels of rows, each row a button with an icon and a label.
engine::Canvas& BuildMenu(engine::Scene& scene, int panels, int rowsPerPanel) {
    engine::Canvas& canvas = scene.CreateObject("canvas").AddComponent<engine::Canvas>();
    for (int p = 0; p < panels; ++p) {
        engine::SceneObject& panel = scene.CreateObject("panel", &canvas.transform());
        auto& panelRect = panel.AddComponent<engine::RectTransform>();
        panelRect.anchorMin = {0, 0};
        panelRect.anchorMax = {1, 1};
        // Every panel gets the same values, so all of them overlap and a point inside one is
        // inside the others too.
        panelRect.sizeDelta = {-40, -40};
        panel.AddComponent<engine::PanelOpacity>();
        for (int r = 0; r < rowsPerPanel; ++r) {
            engine::SceneObject& row = scene.CreateObject("row", &panel.transform());
            auto& rowRect = row.AddComponent<engine::RectTransform>();
            rowRect.anchorMin = {0, 1};
            rowRect.anchorMax = {1, 1};
            rowRect.pivot = {0.5f, 1};
            // Rows hang from the panel's top edge, 40 apart and 36 high, which leaves gaps of 4:
            // row 2 starts 80 down. The panel's height sets no limit here, so 100 rows reach 3996
            // down.
            rowRect.anchoredPosition = {0, -40.0f * static_cast<float>(r)};
            rowRect.sizeDelta = {0, 36};
            row.AddComponent<engine::Image>();
            row.AddComponent<engine::Button>();
            engine::SceneObject& icon = scene.CreateObject("icon", &row.transform());
            icon.AddComponent<engine::RectTransform>().sizeDelta = {30, 30};
            icon.AddComponent<engine::Image>();
            engine::SceneObject& label = scene.CreateObject("label", &row.transform());
            label.AddComponent<engine::RectTransform>();
            label.AddComponent<engine::Text>().text = "row " + std::to_string(r);
        }
    }
    return canvas;
}

void BM_UiDrawList(benchmark::State& state) {
    engine::Scene scene;
    const engine::Canvas& canvas = BuildMenu(scene, 4, static_cast<int>(state.range(0)));
    std::vector<engine::UiNode> list;
    for (auto _ : state) {
        engine::UiLayout::CollectDrawList(canvas, list);
        benchmark::DoNotOptimize(list.data());
    }
    // The length of the last list collected. For comparison, the scene holds 1 + 4 * (1 + 3 *
    // rows) objects, which is 305 for 25 rows.
    state.counters["elements"] = static_cast<double>(list.size());
}
BENCHMARK(BM_UiDrawList)->Arg(25)->Arg(100);

void BM_UiPick(benchmark::State& state) {
    engine::Scene scene;
    // The returned canvas is not needed, because PickUi is given the whole scene.
    BuildMenu(scene, 4, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::PickUi(scene, {540, 1500}));
}
BENCHMARK(BM_UiPick)->Arg(25)->Arg(100);

}  // namespace
