#pragma once

#include "engine/event/Event.h"

// What the result screens did with a result, for those who follow the game from outside it (the
// headless run's record): the screens raise these, nothing in the game depends on them.
class ResultScreenEvents {
public:
    // A result's pending payout was credited: its coins (0 when only the level rose).
    static inline engine::Event<int> PayoutCredited;
    // The fail screen sold a continue: the coins it charged.
    static inline engine::Event<int> ContinueBought;
};
