/*
 * Checks what deciding a level records and when: streaks, trophies and rank at once, the coins for
 * the map after a delay. Decide puts a single unit in the final battle's list and calls
 * CheckGameOver, so no battle has to be fought. A level takes one result, and Reset must run
 * before another is counted. The last tests swap in a save on disk and make a write fail, to see
 * that a result or an upgrade is stored whole or not at all.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/scene/Scene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/Trophy.h"
#include "game/ui/MapCanvas.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"
#include "tests/engine/prefs/RawDatabase.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/game/level/MiniGame.h"

namespace {

// Differs from the rewards expected here, so it marks coins that have not been shown yet.
constexpr int kUnset = -1;

// A running level of the mini game (reward 300), decided by hand: a unit of the player in the final
// battle's list makes the level a win.
class LevelEndTest : public ::testing::Test {
protected:
    LevelEndTest() : game(1) {
        game.RunFor(0.5f);
        game.StartLevel(1);
        // WonCoins is static and outlives the fixture, so a value from an earlier test has to be
        // cleared.
        MapCanvas::WonCoins = kUnset;
    }

    Character& Unit(int side) {
        engine::SceneObject& object = game.scene.Instantiate(*game.content.roster.front()->Character);
        auto& unit = *object.GetComponent<Character>();
        unit.Init(side);
        return unit;
    }

    // Replaces the list, so the outcome hangs on this one unit: the player's for a win, the
    // opponent's for a failure.
    void Decide(bool won) {
        game.grid().FinalCharacterList.clear();
        game.grid().FinalCharacterList.emplace_back(Unit(won ? 0 : 1));
        game.grid().CheckGameOver();
    }

    static int Rank() { return PlayerPrefs::GetInt("Rank", 9999); }

    MiniGame game;
};

// Rank starts at 9999 and a win takes 5 off, giving 9994. The coins are the level's 300 plus the
// 12 for defeated units, absent at 1.45 s and there at 1.55 s.
TEST_F(LevelEndTest, AWinRecordsTrophiesRankAndStreaksAndShowsTheCoinsAfterOneAndAHalfSeconds) {
    GridManager& grid = game.grid();
    grid.loseCount = 2;
    grid.winUpgradeCount = 4;
    grid.finalFightDefeatReward = 12;
    const int trophies = Trophy::GetTrophy();

    Decide(true);
    EXPECT_TRUE(grid.isGameOver);
    EXPECT_EQ(grid.loseCount, 0);
    EXPECT_EQ(grid.winUpgradeCount, 5);
    EXPECT_EQ(Trophy::GetTrophy(), trophies + 20);
    EXPECT_EQ(Rank(), 9994);
    game.RunFor(1.45f);
    EXPECT_EQ(MapCanvas::WonCoins, kUnset);
    game.RunFor(0.1f);
    EXPECT_EQ(MapCanvas::WonCoins, 312);
}

struct FailDelayCase {
    const char* name;
    int currentLevelTime;
    float delay;
};

class FailDelayTest : public LevelEndTest, public ::testing::WithParamInterface<FailDelayCase> {};

// A failure adds 3 to the rank (9999 to 10002), leaves trophies alone and pays the 7 for defeated
// units without the level's 300. The delay depends on currentLevelTime, so that is set before
// Decide.
TEST_P(FailDelayTest, AFailureRaisesRankAndShowsItsDefeatRewardAfterItsDelay) {
    const FailDelayCase& c = GetParam();
    GridManager& grid = game.grid();
    grid.currentLevelTime = c.currentLevelTime;
    grid.finalFightDefeatReward = 7;
    const int trophies = Trophy::GetTrophy();

    Decide(false);
    EXPECT_TRUE(grid.isGameOver);
    EXPECT_EQ(grid.loseCount, 1);
    EXPECT_EQ(Rank(), 10002);
    EXPECT_EQ(Trophy::GetTrophy(), trophies);
    game.RunFor(c.delay - 0.05f);
    EXPECT_EQ(MapCanvas::WonCoins, kUnset);
    game.RunFor(0.1f);
    EXPECT_EQ(MapCanvas::WonCoins, 7);
}

INSTANTIATE_TEST_SUITE_P(Delays, FailDelayTest,
                         ::testing::Values(FailDelayCase{"NoContinueBought", 0, 0.5f},
                                           FailDelayCase{"AfterABoughtContinue", 60, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run of results: W a won level, F a failed one (each followed by the level's teardown), U a unit
// upgrade bought on the map.
struct RunCase {
    const char* name;
    const char* events;
    int trophiesBefore;
    int loseCount;
    int winUpgradeCount;
    int trophies;
    int rank;
};

class ResultRunTest : public LevelEndTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ResultRunTest, StreaksTrophiesAndRankFollowTheResults) {
    const RunCase& c = GetParam();
    GridManager& grid = game.grid();
    PlayerPrefs::SetInt("Trophy", c.trophiesBefore);
    for (const char* e = c.events; *e; ++e) {
        if (*e == 'U') {
            CharacterData::OnDataUpdated.Raise();
            continue;
        }
        Decide(*e == 'W');
        // Longer than the longest delay of 2.5 s, so the result has played out when Reset makes
        // room for the next.
        game.RunFor(3.0f);
        grid.Reset();
        game.Tick();
    }
    EXPECT_EQ(grid.loseCount, c.loseCount);
    EXPECT_EQ(grid.winUpgradeCount, c.winUpgradeCount);
    EXPECT_EQ(Trophy::GetTrophy(), c.trophies);
    EXPECT_EQ(Rank(), c.rank);
}

// A win moves the rank by -5, a failure by +3 and an upgrade by -1. For WUWW that is 9999 - 5 - 1
// - 10 = 9983, with 100 + 20 + 5 + 40 = 165 trophies and a win count that restarts at the upgrade
// and ends at 2. In FUFU the first upgrade nets 5 - 5 = 0 trophies and the second 5 - 10 = -5,
// hence 95.
INSTANTIATE_TEST_SUITE_P(
    Runs, ResultRunTest,
    ::testing::Values(RunCase{"TwoFailuresCount", "FF", 100, 2, 0, 100, 10005},
                      RunCase{"AWinEndsTheLosingStreak", "FFW", 100, 0, 1, 120, 10000},
                      RunCase{"WinsCountUntilAnUpgrade", "WWU", 100, 0, 0, 145, 9988},
                      RunCase{"WinsAfterAnUpgradeCountAgain", "WUWW", 100, 0, 2, 165, 9983},
                      // 5 for the upgrade, then 5 taken back for each failure of the run.
                      RunCase{"ThreeFailuresMakeAnUpgradeCostTen", "FFFU", 100, 3, 0, 90, 10007},
                      RunCase{"FailureHandlersStayForEveryUpgrade", "FUFU", 100, 2, 0, 95, 10003},
                      RunCase{"TrophiesNeverDropBelowZero", "FFFU", 3, 3, 0, 0, 10007}),
    [](const auto& info) { return std::string(info.param.name); });

// Two direct calls and a fresh check with a winning unit follow the failure, and none of them may
// move a counter.
TEST_F(LevelEndTest, ALevelRecordsOneResultWhateverIsCalledAfterIt) {
    GridManager& grid = game.grid();
    Decide(false);
    const int trophies = Trophy::GetTrophy();
    const int rank = Rank();
    grid.LevelComplete();
    grid.Levelfail();
    Decide(true);
    EXPECT_EQ(grid.loseCount, 1);
    EXPECT_EQ(grid.winUpgradeCount, 0);
    EXPECT_EQ(Trophy::GetTrophy(), trophies);
    EXPECT_EQ(Rank(), rank);
}

struct DebugKeyCase {
    const char* name;
    bool debugKeys;
    std::vector<engine::Key> keys;  // pressed one frame after another
    bool levelRunning;
    int loseCount;  // after the keys; -1 for an undecided level
};

class DebugKeyTest : public LevelEndTest, public ::testing::WithParamInterface<DebugKeyCase> {};

// Starting from a loseCount of 5 keeps the outcomes apart: a win gives 0, a failure 6, and no
// result leaves 5.
TEST_P(DebugKeyTest, DecideTheRunningLevelOnlyWhenOffered) {
    const DebugKeyCase& c = GetParam();
    GridManager& grid = game.grid();
    grid.debugKeys = c.debugKeys;
    grid.loseCount = 5;
    if (!c.levelRunning) {
        grid.Reset();
        game.Tick();
    }
    for (engine::Key key : c.keys) {
        game.scene.input().PressKey(key);
        game.Tick();
    }
    if (c.loseCount < 0) {
        EXPECT_FALSE(grid.isGameOver);
        EXPECT_EQ(grid.loseCount, 5);
    } else {
        EXPECT_TRUE(grid.isGameOver);
        EXPECT_EQ(grid.loseCount, c.loseCount);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DebugKeyTest,
    ::testing::Values(DebugKeyCase{"CWins", true, {engine::Key::C}, true, 0},
                      DebugKeyCase{"FFails", true, {engine::Key::F}, true, 6},
                      DebugKeyCase{"CAfterFChangesNothing", true, {engine::Key::F, engine::Key::C}, true, 6},
                      DebugKeyCase{
                          "NotOfferedWithoutTheFlag", false, {engine::Key::C, engine::Key::F}, true, -1},
                      DebugKeyCase{"NoLevelNoResult", true, {engine::Key::C}, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// What a moment stores must land whole: the save's last write of it fails, as a full disk would.
struct WholeResultCase {
    const char* name;
    // Takes the base fixture because WholeResultTest is declared only after this struct; the
    // lambdas cast it back.
    void (*act)(LevelEndTest& test);
    std::vector<const char*> keys;  // written by the moment; none may reach the file
};

// The two moments are public because the lambdas that call them stand outside the class, where
// Decide is protected.
class WholeResultTest : public LevelEndTest, public ::testing::WithParamInterface<WholeResultCase> {
public:
    void Win() { Decide(true); }
    void Upgrade() { game.content.roster.front()->LevelupData(); }
};

TEST_P(WholeResultTest, AMomentThatCannotBeStoredWholeLeavesNoneOfItInTheSave) {
    engine::test::TempDirectory directory;
    const std::string save = directory.File("prefs.db");
    game.scene.SetPrefs(engine::SqlitePrefs::Open(save));
    PlayerPrefs::SetInt("Coins", 1000);
    engine::test::RawDatabase file(save);
    // Only writes of Rank fail. As the last write of the moment, it would leave the earlier keys
    // in the file if they were stored one by one.
    file.FailWritesOf("Rank");
    // Joins the rows into one string, so a changed value or a new row would show.
    const std::string before = file.Query("SELECT group_concat(key || '=' || value) FROM prefs");

    GetParam().act(*this);
    EXPECT_EQ(file.Query("SELECT group_concat(key || '=' || value) FROM prefs"), before);
    for (const char* key : GetParam().keys)
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key << " in this session";

    // The session kept the values, so a later Save has to bring them into the file.
    file.StopFailing();
    PlayerPrefs::Save();
    for (const char* key : GetParam().keys) {
        EXPECT_NE(file.Query(std::string("SELECT count(*) FROM prefs WHERE key = '") + key + "'"), "0")
            << key << " once the disk has room";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WholeResultTest,
    ::testing::Values(WholeResultCase{"AWonLevel",
                                      [](LevelEndTest& t) { static_cast<WholeResultTest&>(t).Win(); },
                                      {"Trophy", "Rank"}},
                      WholeResultCase{"AnUpgrade",
                                      [](LevelEndTest& t) { static_cast<WholeResultTest&>(t).Upgrade(); },
                                      {"Coins", "brawler", "Trophy", "Rank"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
