#include "testsupport/RealGame.h"

#include "game/authoring/GameScene.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefs.h"
#include "testsupport/Frames.h"
#include "testsupport/RealContent.h"

namespace testsupport {

RealGame::RealGame() : content(RealContent::Load(error)) {}

void RealGame::StartReturning(int storedLevel) {
    PlayerPrefs::SetInt("CurrentLevel", storedLevel);
    GameScene::Build(scene, *content);
    while (!GameManager::Instance()->StartSequenceFinished()) TickFrames(scene, 1);
}

void RealGame::BuildFirstLaunch() {
    GameScene::Build(scene, *content);
}

}  // namespace testsupport
