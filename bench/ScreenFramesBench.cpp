#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench/OffscreenRenderer.h"
#include "client/gl/RenderTarget.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "game/audio/GameSettings.h"
#include "game/core/Coins.h"
#include "game/level/GridManager.h"
#include "game/level/PowerEffects.h"
#include "game/level/TurnEvents.h"
#include "game/ui/CharacterUnlockUI.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/ui/PowerUI.h"
#include "game/ui/PowerUIPanel.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradePanel.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "game/units/CharacterData.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// Every screen's frame at 540x960, open (open:1) against the same frame with the screen's canvases
// switched off (open:0), one after the other in one run: the ratio of the two is what the screen costs.
// Drawn on whatever OpenGL the display offers (Mesa's software renderer under xvfb-run) at one
// sample a pixel, as the game draws there; scene walk, drawing, and waiting for the GPU.

using Quillsend::FakeLeaderboard::Leaderboard;

void RunFor(engine::Scene& scene, float seconds) {
    testsupport::TickFrames(scene, static_cast<int>(seconds / scene.clock().FixedStep()));
}

// A returning player on the map, its loading overlay gone.
void OnTheMap(testsupport::RealGame& game) {
    game.StartReturning(6);
    game.RunUntilTheLoadingScreenHides();
}

void InALevel(testsupport::RealGame& game, int storedLevel) {
    game.Scene().random().Seed(5);
    game.StartReturning(storedLevel);
    GridManager& grid = *GridManager::Instance();
    grid.Init();
    while (!grid.levelStartFinished) testsupport::TickFrames(game.Scene(), 1);
}

// Each opener brings the game to its screen as a player sees it; false when the screen did not open.
bool OpenHud(testsupport::RealGame& game) {
    InALevel(game, 4);
    TurnEvents::TurnStarted.Raise(GameChance::Player);
    RunFor(game.Scene(), 0.6f);
    return true;
}

bool OpenMap(testsupport::RealGame& game) {
    OnTheMap(game);
    return MapCanvas::Instance()->object().ActiveInHierarchy();
}

bool OpenMatchmaking(testsupport::RealGame& game) {
    OnTheMap(game);
    MapCanvas& map = *MapCanvas::Instance();
    testsupport::TapCentre(game.Scene(), *map.battleText->object().Parent());
    RunFor(game.Scene(), 1.5f);
    return map.matchmaking && map.matchmaking->IsOpen();
}

// A result screen 2.3 s after it opened, its counters counting and coins in flight.
bool OpenResult(testsupport::RealGame& game, bool won) {
    InALevel(game, 3);
    GridManager& grid = *GridManager::Instance();
    won ? grid.LevelComplete() : grid.Levelfail();
    for (int frame = 0; frame < 2000 && !ResultScreens::Instance()->Showing(); ++frame)
        testsupport::TickFrames(game.Scene(), 1);
    RunFor(game.Scene(), 2.3f);
    return ResultScreens::Instance()->Showing();
}

bool OpenWinScreen(testsupport::RealGame& game) {
    return OpenResult(game, true);
}

bool OpenFailScreen(testsupport::RealGame& game) {
    return OpenResult(game, false);
}

bool OpenLeaderboard(testsupport::RealGame& game) {
    OnTheMap(game);
    testsupport::TapCentre(game.Scene(), MapCanvas::Instance()->leaderboardbutton->object());
    RunFor(game.Scene(), 2.0f);
    return Leaderboard::Instance()->CurrentPopup()->IsShowing();
}

bool OpenUpgradePanel(testsupport::RealGame& game) {
    OnTheMap(game);
    Coins::SetCoins(2000);
    testsupport::TapCentre(game.Scene(), MapCanvas::Instance()->upgradeButton->object());
    RunFor(game.Scene(), 1.0f);
    return MapCanvas::Instance()->upgradePanel->object().ActiveInHierarchy();
}

bool OpenPowerPanel(testsupport::RealGame& game) {
    game.Scene().prefs().SetInt("Coins", 40);
    InALevel(game, 13);
    const PowerEffects* effects = game.Scene().FindComponent<PowerEffects>();
    if (!effects) return false;
    for (int frame = 0; frame < 3000 && !effects->Ready(PowerEffects::Effect::Redeal); ++frame)
        testsupport::TickFrames(game.Scene(), 1);
    PowerUI& shuffle = *UIManager::Instance()->powerButtons.at(0);
    testsupport::TapCentre(game.Scene(), shuffle.button->object());
    RunFor(game.Scene(), 0.25f);
    return shuffle.powerPanel->IsOpen();
}

bool OpenSettings(testsupport::RealGame& game) {
    game.StartReturning(3);
    if (!game.EnterLevelFromTheMap()) return false;
    testsupport::TapCentre(game.Scene(), UIManager::Instance()->settingsButton->object());
    RunFor(game.Scene(), 0.6f);
    const GameSettings* settings = game.Scene().FindComponent<GameSettings>(true);
    return settings && settings->Isopen;
}

// The popup of a type unlocked by a merge, over the level.
bool OpenUnlockPopup(testsupport::RealGame& game) {
    InALevel(game, 4);
    CharacterUnlockUI* popup = game.Scene().FindComponent<CharacterUnlockUI>(true);
    const CharacterData& type = *game.Content().roster.at(2);
    if (!popup) return false;
    popup->Show(type.Portrait(game.Scene().modelPictures()), type.c_name, std::to_string(type.defaultHealth),
                std::to_string(type.defaultdamage), [] {});
    RunFor(game.Scene(), 1.5f);
    return popup->IsShowing();
}

// The doors closed between the map and a level, the dots counting.
bool OpenLoading(testsupport::RealGame& game) {
    OnTheMap(game);
    LoadingScreen& loading = *LoadingScreen::Instance();
    loading.Show();
    RunFor(game.Scene(), 2.2f);
    return loading.IsShowing();
}

using Opener = bool (*)(testsupport::RealGame&);

// The game loaded at 540x960; false, the benchmark skipped with the reason, when it did not load.
bool LoadedAt540(benchmark::State& state, testsupport::RealGame& game) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    if (!game.Loaded()) {
        state.SkipWithError(game.Error().c_str());
        return false;
    }
    game.Scene().SetScreenSize({540, 960});
    return true;
}

void BM_FrameScreen(benchmark::State& state, Opener open, std::initializer_list<const char*> canvases) {
    OffscreenRenderer renderer(state);
    if (!renderer.Ready()) return;
    testsupport::RealGame game;
    if (!LoadedAt540(state, game)) return;
    if (!open(game)) {
        state.SkipWithError("the screen did not open");
        return;
    }
    if (state.range(0) == 0) {
        for (const char* canvas : canvases) {
            engine::SceneObject* object = game.Scene().Find(canvas);
            if (!object) {
                state.SkipWithError((std::string("no canvas ") + canvas).c_str());
                return;
            }
            object->SetActive(false);
        }
    }
    client::RenderTarget target({540, 960}, 1);
    for (auto _ : state) renderer.DrawFrame(target, game.Scene());
}

#define SCREEN_FRAME(name, opener, ...)                                                              \
    BENCHMARK_CAPTURE(BM_FrameScreen, name, opener, std::initializer_list<const char*>{__VA_ARGS__}) \
        ->Arg(0)                                                                                     \
        ->Arg(1)                                                                                     \
        ->ArgName("open")                                                                            \
        ->Unit(benchmark::kMillisecond)                                                              \
        ->UseRealTime()

SCREEN_FRAME(hud, OpenHud, "Hud");
SCREEN_FRAME(map, OpenMap, "MapCanvas");
SCREEN_FRAME(matchmaking, OpenMatchmaking, "MatchmakingScreen");
SCREEN_FRAME(win, OpenWinScreen, "WinScreen", "Leaderboard");
SCREEN_FRAME(fail, OpenFailScreen, "FailScreen");
SCREEN_FRAME(leaderboard, OpenLeaderboard, "Leaderboard");
SCREEN_FRAME(upgrade, OpenUpgradePanel, "UpgradePanel");
SCREEN_FRAME(power, OpenPowerPanel, "PowerPanels");
SCREEN_FRAME(settings, OpenSettings, "Settings");
SCREEN_FRAME(unlock, OpenUnlockPopup, "UnlockPopup");
SCREEN_FRAME(loading, OpenLoading, "LoadingScreen");

// The frame that opens the upgrade panel from the map (open:1: the tap's frame that refreshes every
// card, and its drawing) against the map's next frame (open:0), as in a played session: the map has
// been up for a second first, its portraits asked for ahead as the window asks for them. firstOpening:1
// makes the renderer anew before each opening, so that no portrait is left from an earlier one.
void BM_FrameUpgradePanelOpens(benchmark::State& state) {
    OffscreenRenderer renderer(state);
    if (!renderer.Ready()) return;
    testsupport::RealGame game;
    if (!LoadedAt540(state, game)) return;
    OnTheMap(game);
    Coins::SetCoins(2000);
    UpgradePanel& panel = *MapCanvas::Instance()->upgradePanel;
    const bool first = state.range(0) != 0;
    const bool opening = state.range(1) != 0;
    client::RenderTarget target({540, 960}, 1);
    const auto frame = [&] {
        testsupport::TickFrames(game.Scene(), 1);
        renderer.DrawFrame(target, game.Scene());
    };
    std::size_t atOpening = 0;
    bool drawn = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (first || !drawn) {
            drawn = true;
            renderer.Rebuild();
            for (const auto& type : game.Content().roster)
                type->ForeseePortraits(game.Scene().modelPictures());
            for (int i = 0; i < 120; ++i) frame();
        }
        atOpening = renderer.Get().PortraitsRendered();
        state.ResumeTiming();
        if (opening) panel.Show();
        frame();
        state.PauseTiming();
        state.counters["portraitsInTheFrame"] =
            static_cast<double>(renderer.Get().PortraitsRendered() - atOpening);
        if (opening) {
            panel.Hide();
            for (int i = 0; i < 30; ++i) frame();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameUpgradePanelOpens)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"firstOpening", "open"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
