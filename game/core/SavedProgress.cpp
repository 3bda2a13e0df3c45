/*
 * Clamps the level index and the rank on writing as well as on reading, on top of sums that cannot
 * wrap.
 */
#include "game/core/SavedProgress.h"

#include <algorithm>
#include <limits>

#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Saturating.h"

namespace {
constexpr int kTopRank = 1;
}  // namespace

int SavedProgress::LevelIndex() {
    return PlayerPrefs::GetIntWithin(PrefKeys::CurrentLevel, 0, 0, kMaxLevelIndex);
}

void SavedProgress::SetLevelIndex(int index) {
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, std::clamp(index, 0, kMaxLevelIndex));
}

int SavedProgress::Rank() {
    return PlayerPrefs::GetIntWithin(PrefKeys::Rank, kDefaultRank, kTopRank, std::numeric_limits<int>::max());
}

// Negative moves towards the top: rank 3 changed by -5 stops at 1.
void SavedProgress::ChangeRank(int by) {
    PlayerPrefs::SetInt(PrefKeys::Rank, std::max(kTopRank, Saturating::Add(Rank(), by)));
}
