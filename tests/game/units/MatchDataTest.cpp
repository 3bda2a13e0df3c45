/*
 * Checks how the opponent's unit levels are derived from the player's stored ones and from the win
 * and loss counts. Levels go into PlayerPrefs under each type's key, MatchData builds its own
 * copies from them in LoadOpponentData, and the units of a level then read those copies. The
 * balance tests call that load directly with chosen counts, another goes through the grid and the
 * matchmaking screen, and the last runs whole simulated matches and reads the levels from the
 * result document.
 */
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefs.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/GridManager.h"
#include "game/sim/SimRunner.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/units/Character.h"
#include "game/units/FileSaveSystem.h"
#include "game/units/MatchData.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// The real roster of seven types; the player's levels are stored as the upgrade panel stores them.
class MatchDataTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test goes on with a roster that
    // did not load.
    void SetUp() override { ASSERT_TRUE(game.Loaded()) << game.Error(); }

    // Levels go by roster position. A shorter list leaves the remaining types unstored, and the
    // tests expect those at level 1.
    void StoreLevels(const std::vector<int>& levels) {
        for (std::size_t i = 0; i < levels.size(); ++i)
            PlayerPrefs::SetInt(PrefKeys::UnitLevel(game.Content().roster[i]->c_name), levels[i]);
    }
    std::vector<int> OpponentLevels() const {
        std::vector<int> levels;
        for (const auto& data : MatchData::Instance()->matchaOpponentData) levels.push_back(data->level);
        return levels;
    }
    std::vector<int> PlayerLevels() const {
        std::vector<int> levels;
        for (const CharacterData* data : FileSaveSystem::Instance()->characterDataList)
            levels.push_back(data->level);
        return levels;
    }
    // Levels count from 1 and upgradeData from 0, so the number of entries is also the highest
    // level: level 3 reads entry 2.
    int Highest(std::size_t i) { return static_cast<int>(game.Content().roster[i]->upgradeData.size()); }
    // Sets both counts before the load, which reads them. The singletons must exist already, so
    // StartReturning comes first.
    void Balance(int wins, int losses) {
        GridManager::Instance()->winUpgradeCount = wins;
        GridManager::Instance()->loseCount = losses;
        MatchData::Instance()->LoadOpponentData();
    }

    testsupport::RealGame game;
};

struct BalanceCase {
    const char* name;
    int wins;
    int losses;
    std::array<int, 2> player;  // the stored levels of the first two types
    std::array<int, 2> opponent;
};

class OpponentBalanceTest : public MatchDataTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(OpponentBalanceTest, TheFirstTwoTypesFollowTheWinsAndLosses) {
    const BalanceCase& c = GetParam();
    game.StartReturning(3);
    StoreLevels({c.player[0], c.player[1], 2});
    Balance(c.wins, c.losses);
    const std::vector<int> levels = OpponentLevels();
    ASSERT_EQ(levels.size(), 7u);
    // Capping the expectation lets the table use 99 for "the highest", whatever number of upgrades
    // the content gives a type.
    EXPECT_EQ(levels[0], std::min(c.opponent[0], Highest(0)));
    EXPECT_EQ(levels[1], std::min(c.opponent[1], Highest(1)));
    EXPECT_EQ(levels[2], 2) << "the rules touch only the first two types";
    EXPECT_EQ(levels[3], 1);
}

// Two losses outweigh three wins: with 3 and 2, stored levels 2 and 3 become 1 and 2. A single
// loss does not cancel the wins: with 9 and 1 they become 3 and 4. Both directions move by one
// level at most and stop at the ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Rules, OpponentBalanceTest,
    ::testing::Values(BalanceCase{"no_wins_same_levels", 0, 0, {2, 3}, {2, 3}},
                      BalanceCase{"three_wins_both_raised", 3, 0, {2, 3}, {3, 4}},
                      BalanceCase{"many_wins_still_one_each", 9, 1, {2, 3}, {3, 4}},
                      BalanceCase{"three_wins_at_the_highest_stay", 3, 0, {99, 99}, {99, 99}},
                      BalanceCase{"two_losses_after_three_wins_one_weaker", 3, 2, {2, 3}, {1, 2}},
                      BalanceCase{"two_losses_never_below_one", 0, 4, {1, 1}, {1, 1}},
                      BalanceCase{"one_loss_changes_nothing", 0, 1, {2, 3}, {2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchDataTest, OneOrTwoWinsRaiseAtMostOneTypeByOneWithinItsRange) {
    game.StartReturning(3);
    StoreLevels({2, 2, 2, 2, 2, 2, 2});
    for (const int wins : {1, 2}) {
        std::set<int> raised;
        int unchanged = 0;
        // The raised type is drawn anew for each match, so many repeats are needed to see every
        // candidate. Each load must start from the stored 2s; if raises piled up, a level above 3
        // would soon appear.
        for (int match = 0; match < 60; ++match) {
            Balance(wins, 0);
            const std::vector<int> levels = OpponentLevels();
            // Index of the raised type, or -1 while none is found; a second differing level trips
            // the check below.
            int changed = -1;
            for (std::size_t i = 0; i < levels.size(); ++i) {
                if (levels[i] == 2) continue;
                EXPECT_EQ(levels[i], 3) << "type " << i;
                EXPECT_EQ(changed, -1) << "a second type raised";
                changed = static_cast<int>(i);
            }
            if (changed < 0)
                ++unchanged;
            else
                raised.insert(changed);
        }
        SCOPED_TRACE("wins " + std::to_string(wins));
        if (wins == 1) {
            EXPECT_GT(unchanged, 0) << "half the matches raise nothing";
            EXPECT_EQ(raised, (std::set<int>{0, 1}));
        } else {
            EXPECT_EQ(unchanged, 0);
            // Index 6, the last of the seven types, must never be picked.
            EXPECT_EQ(raised, (std::set<int>{0, 1, 2, 3, 4, 5}));
        }
    }
}

// The fault: the copies were taken before the stored levels loaded and never again, so the opponent
// fought at level 1 whatever the player had bought.
TEST_F(MatchDataTest, TheOpponentsUnitsFightAtThePlayersStoredLevels) {
    PlayerPrefs::SetInt(PrefKeys::UnitLevel(game.Content().roster[0]->c_name), 3);
    PlayerPrefs::SetInt(PrefKeys::UnitLevel(game.Content().roster[1]->c_name), 2);
    game.StartReturning(3);
    ASSERT_EQ(PlayerLevels()[0], 3);
    // A level started without the matchmaking screen, as the runners start them.
    GridManager& grid = *GridManager::Instance();
    grid.Init();
    while (!grid.levelStartFinished) testsupport::TickFrames(game.Scene(), 1);
    EXPECT_EQ(OpponentLevels(), (std::vector<int>{3, 2, 1, 1, 1, 1, 1}));
    const std::vector<Character*> units = game.Scene().FindComponents<Character>();
    int opponents = 0;
    for (const Character* unit : units) {
        if (unit->id != 1) continue;
        ++opponents;
        // Compares pointers: the unit must hold MatchData's own copy, since an equal level in some
        // other object would not follow later loads.
        EXPECT_EQ(unit->characterData, MatchData::Instance()->GetAIData(unit->characterData->id));
        if (unit->characterData->id == game.Content().roster[0]->id) {
            EXPECT_EQ(unit->characterData->level, 3);
            EXPECT_EQ(unit->maxHealth, game.Content().roster[0]->upgradeData[2].upgradeHealth);
        }
    }
    EXPECT_GT(opponents, 0) << "the formation lays out opponent units";

    // A level bought between matches reaches the next match's opponent, which the matchmaking screen
    // draws; a start without it (a restart) keeps the opponent it had.
    PlayerPrefs::SetInt(PrefKeys::UnitLevel(game.Content().roster[1]->c_name), 4);
    grid.Reset();
    testsupport::TickFrames(game.Scene(), 1);
    grid.Init();
    // Level 4 is already stored, yet Init alone must not redraw the opponent.
    EXPECT_EQ(OpponentLevels()[1], 2);
    grid.Reset();
    MatchmakingScreen& matchmaking = *game.Scene().FindComponent<MatchmakingScreen>(true);
    matchmaking.Open();
    while (matchmaking.IsOpen()) testsupport::TickFrames(game.Scene(), 1);
    EXPECT_EQ(OpponentLevels()[1], 4);
}

TEST(MatchDataSim, TheDocumentNamesTheOpponentsLevelsOfEachMatch) {
    testsupport::RealGame game;
    ASSERT_TRUE(game.Loaded()) << game.Error();
    auto store = std::make_unique<engine::MemoryPrefs>();
    // Levels go into the store handed to the run, because the simulation plays on that store.
    store->SetInt(PrefKeys::UnitLevel(game.Content().roster[0]->c_name), 3);
    store->SetInt(PrefKeys::UnitLevel(game.Content().roster[1]->c_name), 2);
    SimRunner::Options options;
    options.level = 2;
    options.levels = 3;
    options.seed = 5;
    const SimRunner::Result run = SimRunner(game.Content(), options).Run(std::move(store));
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const auto& levels = run.document.at("levels");
    ASSERT_EQ(levels.size(), 3u);
    // Only the first match has a fixed answer, as it has no earlier results to balance against.
    // Later ones depend on who won, so they are held only to seven levels of at least 1.
    EXPECT_EQ(levels[0].at("opponentLevels"), nlohmann::ordered_json({3, 2, 1, 1, 1, 1, 1}));
    for (const auto& level : levels) {
        const auto& opponent = level.at("opponentLevels");
        ASSERT_EQ(opponent.size(), 7u);
        for (const auto& value : opponent) EXPECT_GE(value.get<int>(), 1);
    }
}

}  // namespace
