#include "game/ui/UIManager.h"

// The moves labels, turn banner and result panels fill these in with the HUD.
void UIManager::UpdateMoves(int) {}
void UIManager::UpdateMoves(int, int, float, float) {}
void UIManager::UIAction(bool) {}
void UIManager::TurnInfoStatus(GameChance) {}
void UIManager::StartWaitInfo() {
    ++waitInfoRequests;
}
void UIManager::FinalBattleUI() {}
