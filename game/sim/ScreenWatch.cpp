/*
 * Collects the root objects of the game's screens once, in the constructor, and then compares
 * their visibility with the last known state on each Observe, recording only the changes. The
 * scene must be built first, since a controller or root that does not exist yet is passed over and
 * not looked for again.
 */
#include "game/sim/ScreenWatch.h"

#include "engine/scene/Scene.h"
#include "game/level/GridManager.h"
#include "game/level/LevelObject.h"
#include "game/sim/EventTimeline.h"
#include "game/ui/CharacterUnlockUI.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/leaderboard/Leaderboard.h"

namespace {

// An object without children gives null, which Watch then ignores.
engine::SceneObject* FirstChild(engine::SceneObject& object) {
    return object.ChildCount() > 0 ? &object.Child(0) : nullptr;
}

}  // namespace

ScreenWatch::ScreenWatch(engine::Scene& scene) {
    if (const LoadingScreen* loading = LoadingScreen::Instance()) Watch("loading", loading->mainParent.Get());
    if (const MapCanvas* map = MapCanvas::Instance()) {
        Watch("map", map->Panel());
        if (MatchmakingScreen* matchmaking = map->matchmaking.Get())
            Watch("matchmaking", FirstChild(matchmaking->object()));
    }
    if (const UIManager* ui = UIManager::Instance()) {
        Watch("win", ui->LevelCompletePanel.Get());
        Watch("fail", ui->LevelFailPanel.Get());
    }
    if (auto* board = Quillsend::FakeLeaderboard::Leaderboard::Instance()) {
        if (auto* popup = board->CurrentPopup()) Watch("leaderboard", &popup->object());
    }
    if (const auto* unlock = scene.FindComponent<CharacterUnlockUI>(true))
        Watch("unlock", unlock->parent.Get());
}

void ScreenWatch::Watch(const char* name, engine::SceneObject* root) {
    // Each screen starts as closed, so one that already shows at the first Observe is recorded as
    // an opening.
    if (root) screens.push_back({name, engine::Ref<engine::SceneObject>(root), false});
}

void ScreenWatch::Observe(EventTimeline& timeline) {
    for (Watched& screen : screens) {
        const engine::SceneObject* root = screen.root.Get();
        // A root whose reference has become null counts as closed, so a screen that was open still
        // gets its closing entry.
        const bool open = root && root->ActiveInHierarchy();
        if (open == screen.open) continue;
        screen.open = open;
        timeline.RecordScreen(screen.name, open);
    }
    const GridManager* grid = GridManager::Instance();
    // The grid is fetched anew on each call, and having no grid counts as having no level.
    const bool level = grid && grid->LevelObject;
    if (level == levelOpen) return;
    levelOpen = level;
    timeline.RecordScreen("level", level);
}
