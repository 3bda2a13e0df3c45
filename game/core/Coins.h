#pragma once

#include "engine/event/Event.h"

// The coin wallet, kept in the preference store under "Coins", never below 0.
class Coins {
public:
    static int GetCoin();
    // Adds `coins` (negative to spend); callers check affordability first, and a balance short of the
    // price stops at 0.
    static void SetCoins(int coins);

    static inline engine::Event<int> OnCoinUpdated;
};
