#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GenericSingletonClass.h"
#include "game/level/LevelSO.h"

// The in-level HUD and the result screens. The screens come with the HUD work; until then every
// call here shows nothing.
class UIManager : public GenericSingletonClass<UIManager> {
public:
    void UpdateMoves(int value);
    void UpdateMoves(int player, int enemy, float playerFiller, float enemyFiller);
    void UIAction(bool isactive);
    void TurnInfoStatus(GameChance state);
    // The notice that it is the opponent's turn; the HUD will slide it across the screen.
    void StartWaitInfo();
    int waitInfoRequests = 0;  // how often the notice was asked for
    void FinalBattleUI();

    // The result panels, filled by the result screens' builder and hidden at every reset.
    engine::Ref<engine::SceneObject> LevelCompletePanel;
    engine::Ref<engine::SceneObject> LevelFailPanel;
    engine::Ref<engine::SceneObject> LevelFailPanelNPM;
};
