#include "testsupport/RealGame.h"

#include "game/authoring/GameScene.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/ui/LoadingScreen.h"
#include "testsupport/Frames.h"
#include "testsupport/RealContent.h"

namespace testsupport {

RealGame::RealGame() : content(RealContent::Load(error)) {}

void RealGame::StartReturning(int storedLevel, bool upgradeLessonDone) {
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

void RealGame::BuildFirstLaunch() {
    GameScene::Build(scene, *content);
}

}  // namespace testsupport
