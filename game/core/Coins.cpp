/*
 * Changes the balance with a saturating sum floored at 0, then tells listeners the value read back
 * from the store, not the amount added.
 */
#include "game/core/Coins.h"

#include <algorithm>
#include <limits>

#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Saturating.h"

int Coins::GetCoin() {
    return PlayerPrefs::GetIntWithin(PrefKeys::Coins, 0, 0, std::numeric_limits<int>::max());
}

void Coins::SetCoins(int coins) {
    PlayerPrefs::SetInt(PrefKeys::Coins, std::max(0, Saturating::Add(GetCoin(), coins)));
    if (OnCoinUpdated.SubscriberCount() > 0) OnCoinUpdated.Raise(GetCoin());
}
