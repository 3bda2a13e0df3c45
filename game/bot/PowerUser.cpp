/*
 * Offers one power button during the player's turn and keeps offering it until the power starts,
 * the tap window runs out or the turn ends. Next carries the turn's state from call to call;
 * Choose looks through the buttons, the wallet and the board, and is asked again until it finds a
 * candidate.
 */
#include "game/bot/PowerUser.h"

#include "engine/scene/Scene.h"
#include "game/bot/BoardView.h"
#include "game/bot/ScreenTapper.h"
#include "game/core/Coins.h"
#include "game/level/GridManager.h"
#include "game/ui/PowerUI.h"
#include "game/ui/UIManager.h"

namespace {

// A tap that has not started the power by then is given up for the turn.
constexpr int kTapFrames = 90;

// The opponent's health on the board above the player's.
bool Behind(const GridManager& grid) {
    const BoardView view = BoardView::Read(grid);
    int balance = 0;
    for (const auto& cell : view.cells) {
        for (const auto& unit : cell.units) balance += unit.side == 0 ? unit.health : -unit.health;
    }
    // Player health of 8 against 10 sums to -2 and counts as behind; a tie does not.
    return balance < 0;
}

bool Ready(const PowerUI& power) {
    return power.UnlockStatus && !power.UnlockPanelOpen() && (!power.powerReady || power.powerReady());
}

}  // namespace

engine::Button* PowerUser::Next(engine::Scene& scene) {
    const GridManager* grid = GridManager::Instance();
    const bool playerTurn =
        grid && grid->levelStartFinished && !grid->isGameOver && grid->currentChance == GameChance::Player;
    if (!enabled || !playerTurn) {
        usedThisTurn = false;
        chosen.Reset();
        return nullptr;
    }
    // The power took the tap: it runs now.
    if (grid->onUsingPowerState || (chosen && --framesLeft <= 0)) chosen.Reset();
    if (!chosen && !usedThisTurn) {
        if (PowerUI* power = Choose(scene)) {
            chosen = engine::Ref<PowerUI>(power);
            // The choosing call returns the button too, so it is offered at most 90 times before
            // the count reaches 0.
            framesLeft = kTapFrames;
            // Outlives chosen, so a tap that came to nothing is not followed by another power this
            // turn.
            usedThisTurn = true;
        }
    }
    PowerUI* power = chosen.Get();
    return power ? power->button.Get() : nullptr;
}

PowerUI* PowerUser::Choose(engine::Scene& scene) const {
    const UIManager* ui = UIManager::Instance();
    const GridManager* grid = GridManager::Instance();
    if (!ui || !grid) return nullptr;
    PowerUI* bought = nullptr;
    for (const auto& ref : ui->powerButtons) {
        PowerUI* power = ref.Get();
        engine::Button* button = power ? power->button.Get() : nullptr;
        if (!button || !Ready(*power) || !ScreenTapper::Reachable(scene, *button)) continue;
        if (power->StoredCount() > 0) return power;
        // Only remembered, because a later button with a stored use still wins. A price of 50
        // needs 100 coins.
        if (!bought && Coins::GetCoin() >= 2 * power->powerCost) bought = power;
    }
    return bought && Behind(*grid) ? bought : nullptr;
}
