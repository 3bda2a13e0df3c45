#pragma once

#include "engine/event/Event.h"

// The coin wallet, kept in the preference store under "Coins".
class Coins {
public:
    static int GetCoin();
    // Adds `coins` (negative to spend); callers check affordability first.
    static void SetCoins(int coins);

    static inline engine::Event<int> OnCoinUpdated;
};
