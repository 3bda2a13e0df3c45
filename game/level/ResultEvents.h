#pragma once

#include "engine/event/Event.h"

// How the level end reaches the result screens: the level raises these, the screens' controller
// observes them, so the level never reaches into a screen.
class ResultEvents {
public:
    // The win screen opens: the coins and trophies won (already stored as a pending payout).
    static inline engine::Event<int, int> LevelWon;
    // The fail screen opens: the units left in the final battle and the coins earned anyway.
    static inline engine::Event<int, int> LevelFailed;
    // The level was torn down (GridManager::Reset), by the screens or by anyone else.
    static inline engine::Event<> LevelTornDown;
};
