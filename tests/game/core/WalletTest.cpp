/*
 * Checks how coins, trophies, rank and level index behave at their limits, when changed by the
 * game and when read from a store that holds impossible values. The tests write raw numbers
 * through PlayerPrefs, which lets them set up values the wallets would not store themselves, then
 * act through Coins, Trophy, SavedProgress or GridManager. Results are read back from the getters,
 * the raw store, the update events and the captured log.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SavedProgress.h"
#include "game/core/Trophy.h"
#include "game/level/GridManager.h"

namespace {

// The change is added to the stored count, and the expected value is the sum after it has been
// held between zero and the ceiling.
struct TrophyCase {
    const char* name;
    int stored;
    int change;
    int expected;
};

class TrophyTest : public ::testing::TestWithParam<TrophyCase> {};

TEST_P(TrophyTest, SetTrophyAddsWithinTheBounds) {
    engine::Scene scene;
    const TrophyCase& c = GetParam();
    PlayerPrefs::SetInt("Trophy", c.stored);
    Trophy::SetTrophy(c.change);
    EXPECT_EQ(Trophy::GetTrophy(), c.expected);
}

// Both ends and the overflow: 3 - 5 gives 0 instead of -2, five below the ceiling plus 20 stops at
// the ceiling, and the ceiling plus the largest int must not wrap to a negative count.
INSTANTIATE_TEST_SUITE_P(Wallet, TrophyTest,
                         ::testing::Values(TrophyCase{"a_win", 40, 20, 60},
                                           TrophyCase{"up_to_the_ceiling", Trophy::kMaxTrophies - 5, 20,
                                                      Trophy::kMaxTrophies},
                                           TrophyCase{"down_to_zero", 3, -5, 0},
                                           TrophyCase{"a_huge_gain_does_not_wrap", Trophy::kMaxTrophies,
                                                      2147483647, Trophy::kMaxTrophies}),
                         [](const auto& info) { return std::string(info.param.name); });

// SetCoins adds to the balance despite its name. From 100, a change of -300 stops at 0, and 50
// more then gives 50, not -150. The event carries those balances, not the changes.
TEST(WalletTest, TheCoinEventCarriesTheNewBalanceWhichStopsAtZero) {
    engine::Scene scene;
    engine::Object listener;
    std::vector<int> raised;
    Coins::OnCoinUpdated.Subscribe(listener, [&raised](int balance) { raised.push_back(balance); });
    PlayerPrefs::SetInt("Coins", 100);
    Coins::SetCoins(-300);
    Coins::SetCoins(50);
    EXPECT_EQ(Coins::GetCoin(), 50);
    EXPECT_EQ(raised, (std::vector<int>{0, 50}));
    // The event is shared by the whole program while the handler refers to a local vector, so the
    // handler is removed before that vector goes away.
    Coins::OnCoinUpdated.UnsubscribeAll(listener);
}

// Depends on an empty store: values left by another test would hide the defaults. The second
// argument of GetInt is what comes back for a missing key.
TEST(WalletTest, FreshStoreReadsTheDefaults) {
    engine::Scene scene;
    EXPECT_EQ(Coins::GetCoin(), 0);
    EXPECT_EQ(Trophy::GetTrophy(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Rank", 9999), 9999);
}

TEST(WalletTest, MaintenanceGoesThroughTheWalletsEventsAndBounds) {
    engine::Scene scene;
    auto& grid = scene.CreateObject("GridManager").AddComponent<GridManager>();
    engine::Object listener;
    std::vector<int> coinEvents;
    std::vector<int> trophyEvents;
    Coins::OnCoinUpdated.Subscribe(listener, [&coinEvents](int coins) { coinEvents.push_back(coins); });
    Trophy::OnTrophyUpdated.Subscribe(listener,
                                      [&trophyEvents](int count) { trophyEvents.push_back(count); });

    PlayerPrefs::SetInt("Coins", 40);
    grid.coinsAdd = 500;
    grid.AddCoin();
    // Called twice to show that the amount is added each time: 40 + 500 = 540, then 1040.
    grid.AddCoin();
    PlayerPrefs::SetInt("Trophy", 300);
    grid.trophyCount = 1234;
    // Unlike AddCoin, this sets the count instead of adding to it: 300 becomes 1234, not 1534, and
    // the -7 below ends as 0.
    grid.AddTrophy();
    grid.trophyCount = -7;
    grid.AddTrophy();

    EXPECT_EQ(coinEvents, (std::vector<int>{540, 1040}));
    EXPECT_EQ(trophyEvents, (std::vector<int>{1234, 0}));
    // The fallback of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("Trophy", -1), 0);
    Coins::OnCoinUpdated.UnsubscribeAll(listener);
    Trophy::OnTrophyUpdated.UnsubscribeAll(listener);
}

// A save edited by hand or damaged on disk: what is read stays in range and nothing computed from it
// wraps around.
struct StoredRangeCase {
    const char* name;
    const char* key;
    // Written straight to the store, past the bounds the wallets keep.
    int stored;
    int (*act)();  // what the game does with the value; returns what it reads or stores
    int expected;
    // True where reading has to correct the stored value; a sum that merely stops at a limit is
    // silent.
    bool warns;
};

class StoredRangeTest : public ::testing::TestWithParam<StoredRangeCase> {};

TEST_P(StoredRangeTest, OutOfRangeValuesAreClampedWithAWarningAndSumsSaturate) {
    engine::Scene scene;
    // Has to exist before the action runs, or the warning would not be captured.
    engine::LogCapture log;
    const StoredRangeCase& c = GetParam();
    PlayerPrefs::SetInt(c.key, c.stored);
    EXPECT_EQ(c.act(), c.expected);
    // Checked in both directions, so a needless warning about a valid value fails too.
    EXPECT_EQ(!log.Warnings().empty(), c.warns);
    if (c.warns) {
        // The warning must name the key and the bad number as stored, not the corrected one.
        EXPECT_TRUE(log.Contains(std::string("Stored '") + c.key + "' is " + std::to_string(c.stored)));
    }
}

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Reads the raw store instead of a getter that clamps, so the case proves that the written number
// itself is in range. A missing key gives -1, which no case expects.
int StoredAfter(const char* key) {
    return PlayerPrefs::GetInt(key, -1);
}

// Rank counts downwards, with 1 as the best, so a win subtracts: 3 - 5 stops at 1. A failure adds,
// and at the largest int it stays there. The level index is held only to kMaxLevelIndex, not to
// the number of authored levels, which is why 250 comes back unchanged and without a warning.
INSTANTIATE_TEST_SUITE_P(
    Wallet, StoredRangeTest,
    ::testing::Values(StoredRangeCase{"negative_coins_read_as_none", "Coins", kMin,
                                      [] { return Coins::GetCoin(); }, 0, true},
                      StoredRangeCase{"a_reward_on_the_largest_balance_stops_there", "Coins", kMax,
                                      [] {
                                          Coins::SetCoins(500);
                                          return StoredAfter("Coins");
                                      },
                                      kMax, false},
                      StoredRangeCase{"too_many_trophies_read_as_the_ceiling", "Trophy", kMax,
                                      [] { return Trophy::GetTrophy(); }, Trophy::kMaxTrophies, true},
                      StoredRangeCase{"negative_trophies_read_as_none", "Trophy", -5,
                                      [] { return Trophy::GetTrophy(); }, 0, true},
                      StoredRangeCase{"a_rank_below_the_top_reads_as_the_top", "Rank", kMin,
                                      [] { return SavedProgress::Rank(); }, 1, true},
                      StoredRangeCase{"a_win_at_the_top_stays_there", "Rank", 3,
                                      [] {
                                          SavedProgress::ChangeRank(-5);
                                          return StoredAfter("Rank");
                                      },
                                      1, false},
                      StoredRangeCase{"a_failure_at_the_bottom_stays_there", "Rank", kMax,
                                      [] {
                                          SavedProgress::ChangeRank(3);
                                          return StoredAfter("Rank");
                                      },
                                      kMax, false},
                      StoredRangeCase{"a_negative_level_reads_as_the_first", "CurrentLevel", -1,
                                      [] { return SavedProgress::LevelIndex(); }, 0, true},
                      StoredRangeCase{"an_impossible_level_reads_as_the_last_possible", "CurrentLevel", kMax,
                                      [] { return SavedProgress::LevelIndex(); },
                                      SavedProgress::kMaxLevelIndex, true},
                      StoredRangeCase{"a_level_past_the_authored_ones_is_kept", "CurrentLevel", 250,
                                      [] { return SavedProgress::LevelIndex(); }, 250, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
