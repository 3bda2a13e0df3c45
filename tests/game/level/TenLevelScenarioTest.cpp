#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/Trophy.h"
#include "game/level/GridManager.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// Turns, battle and march of one level take a few minutes of game time at most.
constexpr float kLevelCap = 900.0f;

// Ten levels of the real content, each played by the greedy bot through the pointer from its start to
// its result screen, then torn down at once, which pays the result's coins and level raise. Each
// level is still selected by hand.
class TenLevelScenarioTest : public ::testing::Test {
protected:
    TenLevelScenarioTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        if (!game.Loaded()) return;
        scene.random().Seed(11);
        PlayerPrefs::SetInt("Coins", 1000);
        game.StartReturning();
    }
    ~TenLevelScenarioTest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }

    // False when the level does not reach its result screen within the cap.
    bool PlayToResult(int level) {
        GridManager& grid = *GridManager::Instance();
        grid.levelTested = level;
        grid.GoToLevel();
        BotDriver driver(Bot::Named("greedy"));
        grid.Init();
        const float start = scene.clock().Time();
        while (!grid.levelStartFinished && scene.clock().Time() - start < kLevelCap) {
            testsupport::TickFrames(scene, 1);
        }
        while (!grid.ResultScreenOpened() && scene.clock().Time() - start < kLevelCap) {
            driver.Act(scene);
            testsupport::TickFrames(scene, 1);
        }
        return grid.ResultScreenOpened();
    }

    testsupport::RealGame game;
    engine::Scene& scene = game.Scene();
};

TEST_F(TenLevelScenarioTest, EveryLevelEndsInAResultThatMovesTrophiesAndRankByItsRule) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    GridManager& grid = *GridManager::Instance();
    int wins = 0;
    // Level 1 is the tutorial's script, played by its own test.
    for (int level = 2; level <= 11; ++level) {
        const int trophies = Trophy::GetTrophy();
        const int rank = PlayerPrefs::GetInt("Rank", 9999);
        const int losses = grid.loseCount;
        ASSERT_TRUE(PlayToResult(level)) << "level " << level << " has no result";
        const bool won = grid.CheckLevelComplete();
        wins += won ? 1 : 0;
        EXPECT_EQ(grid.currentChance, GameChance::None) << "level " << level << " was decided in battle";
        EXPECT_EQ(Trophy::GetTrophy(), trophies + (won ? 20 : 0)) << "level " << level;
        EXPECT_EQ(PlayerPrefs::GetInt("Rank", 9999), rank + (won ? -5 : 3)) << "level " << level;
        EXPECT_EQ(grid.loseCount, won ? 0 : losses + 1) << "level " << level;
        const int coins = Coins::GetCoin();
        const int payout = grid.finalFightDefeatReward + (won ? grid.currentLevel->reward : 0);
        // Torn down by hand as soon as the result is known, before its screen credits it: the
        // teardown pays what the result earned, once.
        grid.Reset();
        testsupport::TickFrames(scene, 1);
        EXPECT_TRUE(grid.FinalCharacterList.empty());
        EXPECT_EQ(Coins::GetCoin(), coins + payout) << "level " << level;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), level - 1 + (won ? 1 : 0)) << "level " << level;
    }
    EXPECT_GT(wins, 0) << "the greedy bot wins some of the first ten levels";
}

}  // namespace
