#pragma once

#include "engine/event/Event.h"

// The trophy count, kept in the preference store under "Trophy" within [0, 9999999].
class Trophy {
public:
    static int GetTrophy();
    static void SetTrophy(int trophy);

    static inline engine::Event<int> OnTrophyUpdated;

    static constexpr int kMaxTrophies = 9999999;
};
