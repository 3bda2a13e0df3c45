/*
 * Builds the stored names from a stem and a number, or from an authored name and a suffix. The
 * same input must give the same text for good, or earlier saves are no longer found.
 */
#include "game/core/PrefKeys.h"

namespace {

// "missionAttempt_" with 3 gives "missionAttempt_3".
std::string Numbered(const char* stem, int number) {
    return stem + std::to_string(number);
}

std::string Suffixed(std::string_view name, const char* suffix) {
    return std::string(name) + suffix;
}

}  // namespace

std::string PrefKeys::LevelStart(int levelNumber) {
    return Numbered(LevelStartStem, levelNumber);
}
std::string PrefKeys::LevelComplete(int levelNumber) {
    return Numbered(LevelCompleteStem, levelNumber);
}
std::string PrefKeys::LevelAttempt(int levelNumber) {
    return Numbered(LevelAttemptStem, levelNumber);
}
std::string PrefKeys::MissionAttempt(int levelIndex) {
    return Numbered(MissionAttemptStem, levelIndex);
}

std::string PrefKeys::UnitLevel(std::string_view unitName) {
    return std::string(unitName);
}
std::string PrefKeys::UnitLock(std::string_view unitName) {
    return Suffixed(unitName, UnitLockSuffix);
}
// Same form as UnitLevel: a power-up and a unit type must not share a name, or they would share
// one stored number.
std::string PrefKeys::PowerCount(std::string_view powerName) {
    return std::string(powerName);
}
std::string PrefKeys::PowerUnlockShown(std::string_view powerName) {
    return Suffixed(powerName, PowerUnlockSuffix);
}
std::string PrefKeys::PowerRewardClaimed(std::string_view powerName) {
    return Suffixed(powerName, PowerRewardSuffix);
}
