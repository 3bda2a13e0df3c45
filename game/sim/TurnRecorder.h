#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/bot/BotDriver.h"
#include "game/level/LevelSO.h"

class AI;
class GridManager;

// The turns of one level as they pass, fed after every frame: a turn begins when the turn banner
// changes sides (GridManager::currentChance), the player's drop is the one the bot saw taken, the
// opponent's comes from its record of its last turn, and a turn ends with the moves left when the
// banner next changes. Seconds count from the level's Init.
class TurnRecorder {
public:
    explicit TurnRecorder(float levelInit) : levelInit(levelInit) {}

    void Observe(const GridManager& grid, const AI* ai, std::optional<BotDriver::Drop> playerDrop, float now);
    nlohmann::ordered_json Turns() const;
    // Turns taken by each side so far, the one under way included.
    int TurnsOf(GameChance side) const;

private:
    struct Turn {
        GameChance side = GameChance::Player;
        double turnStart = 0.0;
        std::optional<double> drop;
        std::string piece;
        std::vector<int> cells;
        std::optional<PlacementType> intent;
        int movesLeft = 0;
    };

    void Close(const GridManager& grid, const AI* ai);
    void FillOpponentTurn(Turn& turn, const AI& ai);
    double SinceInit(float time) const;

    float levelInit = 0.0f;
    std::vector<Turn> turns;
    bool open = false;
    GameChance shown = GameChance::None;
    int opponentTurnsRead = 0;
};
