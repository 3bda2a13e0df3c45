/*
 * Keeps a result's payout in two stored numbers until Credit moves them to the wallet and the
 * level index. Writes that belong together share a batch.
 */
#include "game/core/PendingPayout.h"

#include <limits>

#include "engine/prefs/PrefsBatch.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"

// Sums with what is stored: 30 coins pending and 50 added leave 80.
void PendingPayout::Add(Payout payout) {
    const Payout pending = Pending();
    const engine::PrefsBatch together = PlayerPrefs::Batch();
    PlayerPrefs::SetInt(PrefKeys::PendingCoins, Saturating::Add(pending.coins, payout.coins));
    PlayerPrefs::SetInt(PrefKeys::PendingLevels, Saturating::Add(pending.levels, payout.levels));
}

PendingPayout::Payout PendingPayout::Pending() {
    return {PlayerPrefs::GetIntWithin(PrefKeys::PendingCoins, 0, 0, std::numeric_limits<int>::max()),
            PlayerPrefs::GetIntWithin(PrefKeys::PendingLevels, 0, 0, kMaxLevels)};
}

PendingPayout::Payout PendingPayout::Credit() {
    const bool stored =
        PlayerPrefs::HasKey(PrefKeys::PendingCoins) || PlayerPrefs::HasKey(PrefKeys::PendingLevels);
    // Leaves before opening a batch, so a start with nothing pending writes nothing.
    if (!stored) return {};
    const Payout payout = Pending();
    const engine::PrefsBatch together = PlayerPrefs::Batch();
    if (payout.coins > 0) Coins::SetCoins(payout.coins);
    if (payout.levels > 0)
        SavedProgress::SetLevelIndex(Saturating::Add(SavedProgress::LevelIndex(), payout.levels));
    // Deleted in the same batch as the credit: apart from it, an ended program could pay twice or
    // not at all.
    PlayerPrefs::DeleteKey(PrefKeys::PendingCoins);
    PlayerPrefs::DeleteKey(PrefKeys::PendingLevels);
    return payout;
}
