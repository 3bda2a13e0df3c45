#include <optional>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "game/ui/CharacterUnlockUI.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/units/Character.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// The real scene past its start-up, the greedy bot at the pointer.
class BotDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        ASSERT_TRUE(game.Loaded()) << game.Error();
        scene.random().Seed(3);
        game.StartReturning();
    }

    void Frame() {
        driver.Act(scene);
        testsupport::TickFrames(scene, 1);
        driver.Observe(scene);
    }

    testsupport::RealGame game;
    engine::Scene& scene = game.Scene();
    BotDriver driver{Bot::Named("greedy")};
};

TEST_F(BotDriverTest, EveryBlockLandsOnTheCellTheBotChose) {
    GridManager& grid = *GridManager::Instance();
    grid.levelTested = 3;
    grid.GoToLevel();
    grid.Init();
    while (!grid.levelStartFinished) testsupport::TickFrames(scene, 1);
    int drops = 0;
    const float cap = scene.clock().Time() + 120.0f;
    while (drops < 3 && grid.CurrentLevelMoves() > 0 && scene.clock().Time() < cap) {
        Frame();
        const std::optional<BotDriver::Drop> drop = driver.TakeDrop();
        if (!drop) continue;
        ++drops;
        EXPECT_FLOAT_EQ(drop->time, scene.clock().Time()) << "reported in the frame the game took it";
        // In the drop's frame every chosen cell holds a block with the player's unit on it.
        for (int index : drop->cells) {
            const Gridcell& cell = *grid.gridcellList.at(static_cast<std::size_t>(index));
            const Block* block = cell.block.Get();
            ASSERT_NE(block, nullptr) << "cell " << index;
            bool players = false;
            for (const auto& unit : block->characters) players = players || (unit && unit->id == 0);
            EXPECT_TRUE(players) << "cell " << index;
        }
    }
    EXPECT_EQ(drops, 3);
    EXPECT_EQ(driver.RefusedDrops(), 0);
}

TEST_F(BotDriverTest, TapsTheUnlockPopupsContinueButtonOnceItShows) {
    CharacterUnlockUI* popup = scene.FindComponent<CharacterUnlockUI>();
    ASSERT_NE(popup, nullptr);
    bool dismissed = false;
    popup->Show("", "Lancer", "20", "5", [&dismissed] { dismissed = true; });
    // The popup opens after 1 s and grows in over 0.15 s; left alone it stays open.
    testsupport::TickFrames(scene, 180);
    ASSERT_FALSE(dismissed);
    const float shown = scene.clock().Time();
    for (int frame = 0; frame < 60 && !dismissed; ++frame) Frame();
    EXPECT_TRUE(dismissed);
    EXPECT_LT(scene.clock().Time() - shown, 0.1f) << "a tap takes a press frame and a release frame";
}

// Under the loading screen the map's play button takes no tap; once the doors have opened the bot
// starts the matchmaking through it, and the presentation runs on to the level start at 4.2 s.
TEST_F(BotDriverTest, TapsTheMapsPlayButtonOnlyOnceNothingCoversIt) {
    game.RunUntilTheLoadingScreenHides();
    LoadingScreen& loading = *LoadingScreen::Instance();
    MatchmakingScreen& matchmaking = *MapCanvas::Instance()->matchmaking.Get();
    loading.Show();
    bool openedUnderTheDoors = false;
    int opened = 0;
    for (int frame = 0; frame < 600 && !matchmaking.IsOpen(); ++frame) {
        Frame();
        openedUnderTheDoors = openedUnderTheDoors || (matchmaking.IsOpen() && loading.IsShowing());
    }
    EXPECT_FALSE(openedUnderTheDoors);
    ASSERT_TRUE(matchmaking.IsOpen());
    const float openedAt = scene.clock().Time();
    // One tap, one matchmaking: its presentation runs on to the level start undisturbed.
    GridManager& grid = *GridManager::Instance();
    while (!grid.LevelStarting() && scene.clock().Time() - openedAt < 10.0f) {
        Frame();
        opened += matchmaking.IsOpen() ? 0 : 1;
    }
    EXPECT_EQ(opened, 0) << "the screen closed before the level started";
    EXPECT_NEAR(scene.clock().Time() - openedAt, 4.2f, 0.05f);
}

}  // namespace
