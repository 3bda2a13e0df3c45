#include "game/core/Coins.h"

#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"

int Coins::GetCoin() {
    return PlayerPrefs::GetInt(PrefKeys::Coins, 0);
}

void Coins::SetCoins(int coins) {
    PlayerPrefs::SetInt(PrefKeys::Coins, GetCoin() + coins);
    if (OnCoinUpdated.SubscriberCount() > 0) OnCoinUpdated.Raise(GetCoin());
}
