#include <gtest/gtest.h>

#include <string>

#include "game/core/PrefKeys.h"

namespace {

// Saves written by earlier builds hold exactly these names: a changed builder strands a player's progress.
TEST(PrefKeysTest, BuiltKeysKeepTheStoredFormat) {
    const std::pair<std::string, const char*> cases[] = {
        {PrefKeys::LevelStart(12), "_LEVELSTART12"},
        {PrefKeys::LevelComplete(3), "_LEVELCOMP3"},
        {PrefKeys::LevelAttempt(3), "_LEVELATT3"},
        {PrefKeys::MissionAttempt(0), "missionAttempt_0"},
        {PrefKeys::UnitLevel("Archer"), "Archer"},
        {PrefKeys::UnitLock("Archer"), "Archerlock"},
        {PrefKeys::PowerCount("Bomb"), "Bomb"},
        {PrefKeys::PowerUnlockShown("Bomb"), "Bomb_UStatus"},
        {PrefKeys::PowerRewardClaimed("Bomb"), "BombRewardClaimed"},
    };
    for (const auto& [built, stored] : cases) EXPECT_EQ(built, stored);
}

}  // namespace
