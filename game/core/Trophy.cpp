/*
 * Keeps the count within its range and tells listeners of changes.
 */
#include "game/core/Trophy.h"

#include <algorithm>

#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Saturating.h"

int Trophy::GetTrophy() {
    return PlayerPrefs::GetIntWithin(PrefKeys::Trophy, 0, 0, kMaxTrophies);
}

// The argument is a change, not the new count: with 10 stored, -20 leaves 0.
void Trophy::SetTrophy(int trophy) {
    PlayerPrefs::SetInt(PrefKeys::Trophy, std::clamp(Saturating::Add(trophy, GetTrophy()), 0, kMaxTrophies));
    if (OnTrophyUpdated.SubscriberCount() > 0) OnTrophyUpdated.Raise(GetTrophy());
}
