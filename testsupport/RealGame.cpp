/*
 * Plays the real game scene frame by frame for tests. A start call builds the scene first; the
 * other steps then reach the screens through their shared instances and act by tapping, as a
 * player would. The waits for the loading screen, the level and a power's panel are capped, so a
 * scene that gets stuck cannot hang them.
 */
#include "testsupport/RealGame.h"

#include "game/authoring/GameScene.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/GridManager.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/ui/PowerUI.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"
#include "testsupport/RealContent.h"

namespace testsupport {

RealGame::RealGame() : content(RealContent::Load(error)) {}

void RealGame::StartReturning(int storedLevel, bool upgradeLessonDone) {
    // Stored before the scene is built, so that its start sequence already finds a returning
    // player.
    PlayerPrefs::SetInt("CurrentLevel", storedLevel);
    PlayerPrefs::SetInt(PrefKeys::TutorialUpgrade, upgradeLessonDone ? 1 : 0);
    GameScene::Build(scene, *content);
    while (!GameManager::Instance()->StartSequenceFinished()) TickFrames(scene, 1);
}

void RealGame::RunUntilTheLoadingScreenHides() {
    constexpr int kFramesCap = 1200;
    for (int frame = 0; frame < kFramesCap && LoadingScreen::Instance()->IsShowing(); ++frame)
        TickFrames(scene, 1);
}

bool RealGame::EnterLevelFromTheMap() {
    // The matchmaking screen alone takes five seconds; ten cover the press and the level start.
    constexpr int kFramesCap = 1200;
    RunUntilTheLoadingScreenHides();
    MapCanvas* map = MapCanvas::Instance();
    if (!map || !map->battleText || !map->battleText->object().Parent()) return false;
    // The tap goes to the text's parent, the play button.
    TapCentre(scene, *map->battleText->object().Parent());
    const GridManager& grid = *GridManager::Instance();
    // All conditions must hold at once: the level start has finished, a level object exists and
    // the matchmaking screen, if there is one, has closed.
    const auto inLevel = [&] {
        const MatchmakingScreen* matchmaking = map->matchmaking.Get();
        return grid.levelStartFinished && grid.LevelObject && !(matchmaking && matchmaking->IsOpen());
    };
    for (int frame = 0; frame < kFramesCap && !inLevel(); ++frame) TickFrames(scene, 1);
    return inLevel();
}

void RealGame::ClaimNewPowers() {
    constexpr int kFramesCap = 120;
    for (int frame = 0; frame < kFramesCap; ++frame) {
        for (const auto& power : UIManager::Instance()->powerButtons) {
            // Returns after the first claim; if no panel opens within the cap, nothing is tapped.
            if (power && power->UnlockPanelOpen()) return TapCentre(scene, power->claimButton->object());
        }
        TickFrames(scene, 1);
    }
}

void RealGame::BuildFirstLaunch() {
    GameScene::Build(scene, *content);
}

}  // namespace testsupport
