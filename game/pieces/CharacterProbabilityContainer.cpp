/*
 * Turns a number and a side into the unit template for a new block. The leading roster types that
 * are available are counted, and that count less one selects a row of the container. The row is
 * then scanned along its cumulative bounds, which are shifted when the level manager's counters
 * call for the adjusted odds. One draw requires an available type, while the clamped one settles
 * for the nearest permitted row.
 */
#include "game/pieces/CharacterProbabilityContainer.h"

#include <algorithm>

#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/GridManager.h"
#include "game/units/CharacterData.h"

namespace {

// Consecutive results after which a side's draws switch to the adjusted bounds.
constexpr int kAdjustAfter = 2;
// Pre-placed blocks never draw from a row beyond the third.
constexpr int kHighestClampedRow = 2;

// The player's blocks get the adjusted odds after failed levels, the opponent's after won levels
// without an upgrade.
bool UsesAdjustedOdds(int playerID) {
    const GridManager* grid = GridManager::Instance();
    // Without a level manager there are no counters to read, so the plain bounds apply.
    if (!grid) return false;
    if (playerID == 0) return grid->loseCount >= kAdjustAfter;
    if (playerID == 1) return grid->winUpgradeCount >= kAdjustAfter;
    return false;
}

}  // namespace

const engine::Template* CharacterProbabilityContainer::Container::GetPlacementType(int number) const {
    return GetPlacementType(number, false);
}

const engine::Template* CharacterProbabilityContainer::Container::GetPlacementType(int number,
                                                                                   bool adjusted) const {
    if (characters.empty()) return nullptr;
    // The two lists may differ in length; entries without a partner are ignored.
    const std::size_t count = std::min(probabilities.size(), characters.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int offset = adjusted && i < adjuster.size() ? adjuster[i] : 0;
        // The first bound that reaches number wins. With bounds 50, 80, 100 and number 65 that is
        // entry 1; an adjuster of 20 on entry 0 lifts its bound to 70, so entry 0 wins instead.
        if (probabilities[i] + offset >= number) return characters[i];
    }
    // A number above every bound, or a row without bounds, falls back to the first type.
    return characters[0];
}

std::vector<const engine::Template*> CharacterProbabilityContainer::AllCharacters() const {
    std::vector<const engine::Template*> templates;
    templates.reserve(allCharacters.size());
    // A missing entry stays as null so that indices keep matching the roster.
    for (const CharacterData* data : allCharacters) templates.push_back(data ? data->Character : nullptr);
    return templates;
}

int CharacterProbabilityContainer::GetUnlockedCharacterCount() const {
    const int levelIndex = PlayerPrefs::GetInt(PrefKeys::CurrentLevel, 0);
    // Bounded by both lists, so a result other than -1 is a valid index into either.
    const std::size_t stages = std::min(allCharacters.size(), container.size());
    std::size_t n = 0;
    // The walk stops at the first type that is not available, whatever comes after it.
    while (n < stages && allCharacters[n] && !allCharacters[n]->IsLocked() &&
           container[n].level <= levelIndex)
        ++n;
    return static_cast<int>(n) - 1;
}

const engine::Template* CharacterProbabilityContainer::GetCharacterIndex(int random, int playerID) const {
    const int stage = GetUnlockedCharacterCount();
    if (stage < 0) return FirstRosterType();
    return container[static_cast<std::size_t>(stage)].GetPlacementType(random, UsesAdjustedOdds(playerID));
}

const engine::Template* CharacterProbabilityContainer::GetClampedCharacter(int random, int playerID) const {
    if (container.empty()) return FirstRosterType();
    const int stage = GetUnlockedCharacterCount();
    const int highest = std::min(kHighestClampedRow, static_cast<int>(container.size()) - 1);
    // With four rows, stage 3 is lowered to row 2 and stage -1 is raised to row 0.
    const int row = std::min(std::max(stage, 0), highest);
    return container[static_cast<std::size_t>(row)].GetPlacementType(random, UsesAdjustedOdds(playerID));
}

const engine::Template* CharacterProbabilityContainer::FirstRosterType() const {
    return allCharacters.empty() || !allCharacters[0] ? nullptr : allCharacters[0]->Character;
}
