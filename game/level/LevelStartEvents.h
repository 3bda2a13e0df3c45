#pragma once

#include "engine/event/Event.h"

// Raised when a level start begins, whoever started it (the matchmaking screen, the first launch, a
// runner): the screens that sat in front of the board step aside, the opponent is made ready.
struct LevelStartEvents {
    static inline engine::Event<> Starting;
};
