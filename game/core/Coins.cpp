/*
 * Keeps a coin balance in the preference store and announces each change to subscribers.
 */
#include "game/core/Coins.h"

#include "game/core/PlayerPrefs.h"

int Coins::GetCoin() { return PlayerPrefs::GetInt("Coins", 0); }

void Coins::SetCoins(int coins) {
    PlayerPrefs::SetInt("Coins", GetCoin() + coins);
    if (OnCoinUpdated.SubscriberCount() > 0) OnCoinUpdated.Raise(GetCoin());
}
