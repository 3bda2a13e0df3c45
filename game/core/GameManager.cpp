/*
 * Spreads the start of a launch over one routine that Start only sets going; the finished flag is
 * set last, after the map and any tutorial start.
 */
#include "game/core/GameManager.h"

#include "engine/scene/SceneObject.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/GridManager.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"

void GameManager::Start() {
    StartRoutine(StartSequence());
}

engine::Routine GameManager::StartSequence() {
    // Empties the formation pool before a level can deal from it, so that the first deal refills
    // it.
    GridManager::Instance()->formations->OnStart();
    co_await engine::Wait(0.2f);
    LoadingScreen::Instance()->CloseAnimation();
    if (auto* mapCanvas = map.Get()) mapCanvas->Initialise();
    if (PlayerPrefs::GetInt(PrefKeys::CurrentLevel, 0) == 0) {
        // First launch: the tutorial level instead of the map.
        if (auto* mapCanvas = map.Get(); mapCanvas && mapCanvas->object().ChildCount() > 0)
            mapCanvas->object().Child(0).SetActive(false);
        GridManager::Instance()->Init();
    }
    startSequenceFinished = true;
}
