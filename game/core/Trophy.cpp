#include "game/core/Trophy.h"

#include <algorithm>

#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"

int Trophy::GetTrophy() {
    return PlayerPrefs::GetInt(PrefKeys::Trophy, 0);
}

void Trophy::SetTrophy(int trophy) {
    // Widen first so that a large gain cannot overflow before the clamp.
    const long long total = static_cast<long long>(trophy) + GetTrophy();
    PlayerPrefs::SetInt(PrefKeys::Trophy, static_cast<int>(std::clamp<long long>(total, 0, kMaxTrophies)));
    if (OnTrophyUpdated.SubscriberCount() > 0) OnTrophyUpdated.Raise(GetTrophy());
}
