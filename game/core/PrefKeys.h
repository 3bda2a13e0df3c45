#pragma once

#include <array>
#include <string>
#include <string_view>

// Every preference key the game uses: the fixed names, and the builders of the keys made from a
// level number or from an authored name. Saves on players' machines hold these names; never rename one.
class PrefKeys {
public:
    static constexpr const char* CurrentLevel = "CurrentLevel";
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Trophy = "Trophy";
    static constexpr const char* Rank = "Rank";
    static constexpr const char* TutorialUpgrade = "Tut_Upgrade";
    static constexpr const char* Music = "Music";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Haptic = "Haptic";
    static constexpr const char* LeaderboardRank = "quillsend.player.rank";
    // A result's coins and level raise, stored with the result and cleared when they are credited.
    static constexpr const char* PendingCoins = "PendingPayoutCoins";
    static constexpr const char* PendingLevels = "PendingPayoutLevels";

    static constexpr std::array<const char*, 11> Fixed{CurrentLevel,    Coins,        Trophy,       Rank,
                                                       TutorialUpgrade, Music,        Sound,        Haptic,
                                                       LeaderboardRank, PendingCoins, PendingLevels};

    // Stems followed by a level number in plain decimal ("_LEVELSTART12").
    static constexpr const char* LevelStartStem = "_LEVELSTART";
    static constexpr const char* LevelCompleteStem = "_LEVELCOMP";
    static constexpr const char* LevelAttemptStem = "_LEVELATT";
    static constexpr const char* MissionAttemptStem = "missionAttempt_";
    static constexpr std::array<const char*, 4> LevelStems{LevelStartStem, LevelCompleteStem,
                                                           LevelAttemptStem, MissionAttemptStem};

    // Suffixes after a unit type's name (`c_name`) or a power-up's name (`powerName`).
    static constexpr const char* UnitLockSuffix = "lock";
    static constexpr const char* PowerUnlockSuffix = "_UStatus";
    static constexpr const char* PowerRewardSuffix = "RewardClaimed";

    static std::string LevelStart(int levelNumber);
    static std::string LevelComplete(int levelNumber);
    static std::string LevelAttempt(int levelNumber);
    // Keyed by the 0-based level index, unlike the three above.
    static std::string MissionAttempt(int levelIndex);

    // A unit type's level is stored under its bare name.
    static std::string UnitLevel(std::string_view unitName);
    static std::string UnitLock(std::string_view unitName);
    static std::string PowerCount(std::string_view powerName);
    static std::string PowerUnlockShown(std::string_view powerName);
    static std::string PowerRewardClaimed(std::string_view powerName);
};
