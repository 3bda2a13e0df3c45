/*
 * Turns a look at the grid after each frame into a list of turns. Observe is a small state
 * machine: shown holds the last side seen on the banner, open tells whether the last entry of
 * turns is still running, and a change of side closes that entry and may begin another. The
 * player's drop is written when it is reported, whereas the opponent's is copied in Close from the
 * AI's own record. A recorder serves one level, as its turns and its zero time are never reset.
 */
#include "game/sim/TurnRecorder.h"

#include "game/ai/AI.h"
#include "game/level/GridManager.h"
#include "game/level/LevelObject.h"
#include "game/sim/EventTimeline.h"

namespace {

// Turns are opened for Player and AI alone, so the fallback never stands for None.
const char* SideName(GameChance side) {
    return side == GameChance::AI ? "AI" : "Player";
}

const char* IntentName(PlacementType intent) {
    switch (intent) {
        case PlacementType::Empty:
            return "Empty";
        case PlacementType::Merge:
            return "Merge";
        case PlacementType::Attack:
            return "Attack";
        case PlacementType::Any:
            break;
    }
    return "Any";
}

}  // namespace

double TurnRecorder::SinceInit(float time) const {
    return EventTimeline::Seconds(time - levelInit);
}

void TurnRecorder::Observe(const GridManager& grid, const AI* ai, std::optional<BotDriver::Drop> playerDrop,
                           float now) {
    // Until the level's template is cloned the banner still shows the last level's turn.
    if (!grid.LevelObject) return;
    // A drop onto empty cells passes the turn in its own frame: it belongs to the turn it ends.
    if (playerDrop && open && shown == GameChance::Player) {
        Turn& turn = turns.back();
        turn.drop = SinceInit(playerDrop->time);
        turn.piece = std::move(playerDrop->piece);
        turn.cells = std::move(playerDrop->cells);
    }
    if (grid.currentChance != shown) {
        // Close has to run before the push_back below, because it fills in whichever turn is last
        // in the list.
        if (open) Close(grid, ai);
        shown = grid.currentChance;
        // A banner showing neither side ends the old turn without beginning one.
        open = shown == GameChance::Player || shown == GameChance::AI;
        if (open) turns.push_back({shown, SinceInit(now), std::nullopt, {}, {}, std::nullopt, 0});
    }
}

void TurnRecorder::Close(const GridManager& grid, const AI* ai) {
    Turn& turn = turns.back();
    turn.movesLeft = grid.currentLevelMoves;
    if (turn.side == GameChance::AI && ai) FillOpponentTurn(turn, *ai);
    open = false;
}

void TurnRecorder::FillOpponentTurn(Turn& turn, const AI& ai) {
    // If 2 was read last and the number is still 2, the turn keeps no drop, intent or cells; a 3
    // is copied and remembered.
    const AI::LastTurn& last = ai.lastTurn;
    // The same record again means the opponent never got to play this turn.
    if (last.number == opponentTurnsRead) return;
    opponentTurnsRead = last.number;
    turn.piece = last.piece;
    turn.intent = last.intent;
    turn.cells = last.cells;
    // A skipped turn keeps its piece and intent, but its drop prints as null.
    if (!last.skipped) turn.drop = SinceInit(last.drop);
}

int TurnRecorder::TurnsOf(GameChance side) const {
    int count = 0;
    for (const Turn& turn : turns) count += turn.side == side ? 1 : 0;
    return count;
}

nlohmann::ordered_json TurnRecorder::Turns() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Turn& turn : turns) {
        nlohmann::ordered_json json;
        json["side"] = SideName(turn.side);
        json["turnStart"] = turn.turnStart;
        json["drop"] = turn.drop ? nlohmann::ordered_json(*turn.drop) : nlohmann::ordered_json(nullptr);
        json["piece"] = turn.piece;
        json["cells"] = turn.cells;
        if (turn.side == GameChance::AI)
            json["intent"] = turn.intent ? nlohmann::ordered_json(IntentName(*turn.intent)) : nullptr;
        // Still 0 for a turn that hasn't been closed.
        json["movesLeft"] = turn.movesLeft;
        list.push_back(std::move(json));
    }
    return list;
}
