#pragma once

#include "engine/event/Event.h"
#include "game/level/LevelSO.h"

// What the turn flow tells whoever shows it (the HUD): the level and the pieces raise these and never
// reach into a screen themselves.
class TurnEvents {
public:
    // A level's board is being built: its 1-based number and its hardness.
    static inline engine::Event<int, LevelSO::Hardness> LevelStarted;
    // The side named moves now (at the level's start and every time the turn passes).
    static inline engine::Event<GameChance> TurnStarted;
    // The moves left were set to this value.
    static inline engine::Event<int> MovesChanged;
    // The moves counter shows this many moves left over the level's budget (ahead of MovesChanged on
    // the opponent's turn of a level the player opened).
    static inline engine::Event<int> MovesCounterChanged;
    // The turn HUD (progress bar, moves counter, turn banner) is shown or hidden.
    static inline engine::Event<bool> TurnHudShown;
    static inline engine::Event<> FinalBattleStarted;
    // The player touched a piece while the opponent moves.
    static inline engine::Event<> WaitInfoRequested;
};
