/*
 * Covers the coin and trophy balances, which PlayerPrefs keeps under "Coins" and "Trophy". The
 * normal setters add a change: trophies stay between 0 and kMaxTrophies, while coins may go
 * negative and raise an event with the result. GridManager's AddCoin and AddTrophy raise no event
 * and apply no bounds.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/Trophy.h"
#include "game/level/GridManager.h"

namespace {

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

// 3 - 5 = -2 is lifted to 0. In the last case the plain sum exceeds the range of int, so the
// ceiling has to apply without computing that sum in an int.
INSTANTIATE_TEST_SUITE_P(Wallet, TrophyTest,
                         ::testing::Values(TrophyCase{"a_win", 40, 20, 60},
                                           TrophyCase{"up_to_the_ceiling", Trophy::kMaxTrophies - 5, 20,
                                                      Trophy::kMaxTrophies},
                                           TrophyCase{"down_to_zero", 3, -5, 0},
                                           TrophyCase{"a_huge_gain_does_not_wrap", Trophy::kMaxTrophies,
                                                      2147483647, Trophy::kMaxTrophies}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WalletTest, CoinsAreNotClampedAndTheEventCarriesTheNewBalance) {
    engine::Scene scene;
    engine::Object listener;
    std::vector<int> raised;
    Coins::OnCoinUpdated.Subscribe(listener, [&raised](int balance) { raised.push_back(balance); });
    PlayerPrefs::SetInt("Coins", 100);
    // 100 - 300 = -200, then -200 + 50 = -150; the listener gets these balances, not the changes.
    Coins::SetCoins(-300);
    Coins::SetCoins(50);
    EXPECT_EQ(Coins::GetCoin(), -150);
    EXPECT_EQ(raised, (std::vector<int>{-200, -150}));
    // The event is static and outlives the test, while the handler writes to a local vector, so
    // the handler has to go first.
    Coins::OnCoinUpdated.UnsubscribeAll(listener);
}

TEST(WalletTest, FreshStoreReadsTheDefaults) {
    engine::Scene scene;
    EXPECT_EQ(Coins::GetCoin(), 0);
    EXPECT_EQ(Trophy::GetTrophy(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 0);
    // 9999 comes back because it is the default passed in, which shows that no rank is stored.
    EXPECT_EQ(PlayerPrefs::GetInt("Rank", 9999), 9999);
}

TEST(WalletTest, MaintenanceAddsCoinsAndSetsTrophiesWithoutEventsOrClamping) {
    engine::Scene scene;
    auto& grid = scene.CreateObject("GridManager").AddComponent<GridManager>();
    engine::Object listener;
    int events = 0;
    Coins::OnCoinUpdated.Subscribe(listener, [&events](int) { ++events; });
    Trophy::OnTrophyUpdated.Subscribe(listener, [&events](int) { ++events; });

    PlayerPrefs::SetInt("Coins", 40);
    grid.coinsAdd = 500;
    // Each call adds coinsAdd: 40 + 500 + 500 = 1040.
    grid.AddCoin();
    grid.AddCoin();
    grid.trophyCount = -7;
    // Replaces the balance, so -7 is stored as it is, where SetTrophy would stop at 0.
    grid.AddTrophy();

    EXPECT_EQ(Coins::GetCoin(), 1040);
    EXPECT_EQ(Trophy::GetTrophy(), -7);
    EXPECT_EQ(events, 0);
    Coins::OnCoinUpdated.UnsubscribeAll(listener);
    Trophy::OnTrophyUpdated.UnsubscribeAll(listener);
}

}  // namespace
