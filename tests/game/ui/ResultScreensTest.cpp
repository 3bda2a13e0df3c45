/*
 * Checks the win and loss screens against the game clock: when panels, buttons and counters
 * appear, when the stored payout is credited, and what a continue costs. A test starts a level,
 * decides it through the grid or a lost battle, and the result events then record the opening time
 * and the amount paid. Later checks run to offsets from that opening time, so offsets within one
 * screen must ascend; one already past runs no frame. The last test leaves the full game out and
 * drives the screens with their widgets absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "game/core/Coins.h"
#include "game/core/PendingPayout.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SavedProgress.h"
#include "game/level/GridManager.h"
#include "game/level/ResultEvents.h"
#include "game/pieces/Block.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "game/units/Character.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

using Quillsend::FakeLeaderboard::Leaderboard;
using Quillsend::FakeLeaderboard::Popup;

// The real game on a portrait screen, a level started and decided as the debug keys decide it; the
// result screens' buttons are pressed as a finger would, at their centres on the screen.
class ResultScreensTest : public ::testing::Test {
protected:
    // The wallet is written before the game starts, and the singletons are fetched after
    // StartReturning. The two result events carry the amount paid in different places: LevelWon
    // has it first, LevelFailed second.
    ResultScreensTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        scene.SetScreenSize({540, 960});
        scene.prefs().SetInt("Coins", kCoins);
        game.StartReturning(kStoredLevel);
        grid = GridManager::Instance();
        screens = ResultScreens::Instance();
        popup = Leaderboard::Instance()->CurrentPopup();
        ResultEvents::LevelWon.Subscribe(watcher, [this](int coins, int) { Opened(coins); });
        ResultEvents::LevelFailed.Subscribe(watcher, [this](int, int reward) { Opened(reward); });
        ResultEvents::LevelTornDown.Subscribe(watcher, [this] { ++teardowns; });
    }
    // The console level is set through a static call and outlives the fixture, so it is put back
    // for the tests that follow.
    ~ResultScreensTest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }

    // Runs inside the result event. Setting openedAt ends the waiting loops, and the same value is
    // time zero for RunTo.
    void Opened(int paid) {
        openedAt = scene.clock().Time();
        payout = paid;
    }

    void StartLevel() {
        grid->Init();
        while (!grid->levelStartFinished) testsupport::TickFrames(scene, 1);
    }

    // Decides the running level and runs until its result screen opens.
    void Decide(bool win) {
        // A negative time means that no screen has opened yet. It must be cleared before the level
        // is decided, or the loop below would end at once on the previous screen's time.
        openedAt = -1.0f;
        if (win) {
            grid->LevelComplete();
        } else {
            grid->Levelfail();
        }
        while (openedAt < 0.0f) testsupport::TickFrames(scene, 1);
    }

    // The final battle fought and lost: the opponent's units on the board cannot be beaten. Runs until
    // the fail screen opens; false when the board gave the player no unit to lose with.
    bool LoseTheBattle() {
        // Tells whether the player, id 0, has a unit on the board. Id 1 is the opponent, whose
        // units get the health that decides the battle. An empty block slot yields an empty list,
        // so it is skipped without a dereference.
        bool mine = false;
        for (const auto& block : grid->blockList) {
            for (const auto& unit : block ? block->characters : Block::CharacterList{}) {
                if (!unit) continue;
                mine = mine || unit->id == 0;
                if (unit->id == 1) {
                    unit->maxHealth = kUnbeatable;
                    unit->SetHealth(kUnbeatable);
                }
            }
        }
        // Leaves before the fight starts, so a board without a player's unit reports false at once
        // and does not wait for a screen.
        if (!mine) return false;
        openedAt = -1.0f;
        grid->StartMainFight();
        WaitForTheScreen();
        return true;
    }

    void WaitForTheScreen() {
        // Forgets the previous screen first, so call this before the next one opens: an opening
        // that happened earlier does not count. The limit of 7200 frames is a minute at 120 frames
        // a second. ASSERT_GE needs a void function and leaves only this helper; the calling test
        // goes on.
        openedAt = -1.0f;
        for (int frame = 0; frame < 60 * 120 && openedAt < 0.0f; ++frame) testsupport::TickFrames(scene, 1);
        ASSERT_GE(openedAt, 0.0f) << "no result screen opened within a minute";
    }

    // Runs until `seconds` after the result screen opened.
    void RunTo(float seconds) {
        while (scene.clock().Time() - openedAt < seconds) testsupport::TickFrames(scene, 1);
    }

    void Press(const engine::SceneObject& button) { testsupport::TapCentre(scene, button); }

    // Reads the stored key directly, so the tests see what was saved, not a value held by a
    // screen.
    static int Level() { return PlayerPrefs::GetInt("CurrentLevel"); }
    float NextScale() const { return screens->nextButton->transform().LocalScale().x; }
    float Scale(const engine::SceneObject& object) const { return object.transform().LocalScale().x; }

    // Enough for the first continue at 100 but not for the second at 200.
    static constexpr int kCoins = 150;
    static constexpr int kUnbeatable = 1'000'000;
    // A zero-based index: 3 is the fourth level, and one win stores 4.
    static constexpr int kStoredLevel = 3;

    testsupport::RealGame game;
    // Initialised from game, and watcher below from scene, so the three must stay declared in this
    // order.
    engine::Scene& scene = game.Scene();
    GridManager* grid = nullptr;
    ResultScreens* screens = nullptr;
    Popup* popup = nullptr;
    engine::SceneObject& watcher = scene.CreateObject("watcher");
    // Clock time at which the latest result screen opened; negative while one is awaited.
    float openedAt = -1.0f;
    int payout = 0;
    // Counts over the whole test, so a test with several levels compares it with an earlier
    // reading.
    int teardowns = 0;
};

TEST_F(ResultScreensTest, TheWinTimelineShowsTheRankThenCreditsAtTheCounterAndGrowsNextLast) {
    StartLevel();
    Decide(true);
    const int coins = payout;
    EXPECT_GT(coins, 0);
    // The payout holds the coins and the number of levels gained. The extra parentheses keep the
    // comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(PendingPayout::Pending(), (PendingPayout::Payout{coins, 1})) << "stored with the result";
    struct Moment {
        float t;
        bool popupShown;
        bool credited;
        float rewardRow;  // scale of the reward row
        float next;       // scale of the next button
    };
    const float w = ResultScreens::kNextWaitingScale;
    // Samples stand on both sides of a change: the popup shows between 0.45 and 0.55 s, the reward
    // row is full by 1.15 s, the credit falls between 1.75 and 1.85 s, and next is full size by
    // 2.75 s.
    const std::vector<Moment> timeline = {
        {0.45f, false, false, 0.0f, w}, {0.55f, true, false, 0.0f, w},   {0.85f, true, false, 0.0f, w},
        {1.15f, true, false, 1.0f, w},  {1.75f, true, false, 1.0f, w},   {1.85f, true, true, 1.0f, w},
        {2.45f, true, true, 1.0f, w},   {2.75f, true, true, 1.0f, 1.0f}, {3.0f, true, true, 1.0f, 1.0f},
    };
    for (const Moment& m : timeline) {
        RunTo(m.t);
        SCOPED_TRACE("at " + std::to_string(m.t) + " s");
        EXPECT_EQ(popup->IsShowing(), m.popupShown);
        EXPECT_EQ(Coins::GetCoin(), kCoins + (m.credited ? coins : 0));
        EXPECT_EQ(Level(), kStoredLevel + (m.credited ? 1 : 0));
        // The pending payout must empty in the same sample as the wallet and level rise. Left
        // pending after the credit, it could be paid twice; emptied before it, the win could be
        // lost.
        EXPECT_EQ(PendingPayout::Pending() == PendingPayout::Payout{}, m.credited);
        EXPECT_FLOAT_EQ(Scale(*screens->coinRewardParent), m.rewardRow);
        EXPECT_FLOAT_EQ(NextScale(), m.next);
    }
    EXPECT_EQ(screens->rewardedCoinText->text, "+" + std::to_string(coins));
    EXPECT_EQ(screens->coinText->text, std::to_string(kCoins + coins));
    EXPECT_TRUE(popup->completePanel->ActiveSelf());
    EXPECT_FALSE(popup->closeBUtton->object().ActiveSelf()) << "the win screen is left through next only";
}

TEST_F(ResultScreensTest, TheLossTimelineOpensThePanelThenCreditsTheRewardAndGrowsTheButtons) {
    StartLevel();
    grid->finalFightDefeatReward = 40;
    Decide(false);
    EXPECT_EQ(payout, 40);
    auto* failPanel = UIManager::Instance()->LevelFailPanel.Get();
    auto& buy = screens->buyMoveButton->object();
    auto& retry = screens->retryButton->object();
    struct Moment {
        float t;
        bool panel;
        bool credited;
        float buttons;
    };
    // The panel opens between 0.85 and 0.95 s, the reward is credited between 1.55 and 1.65 s, and
    // the buttons are full size by 1.95 s, so they grow after the credit.
    const std::vector<Moment> timeline = {
        {0.7f, false, false, 0.0f}, {0.8f, false, false, 0.0f}, {0.85f, false, false, 0.0f},
        {0.95f, true, false, 0.0f}, {1.55f, true, false, 0.0f}, {1.65f, true, true, 0.0f},
        {1.95f, true, true, 1.0f},  {2.7f, true, true, 1.0f},
    };
    for (const Moment& m : timeline) {
        RunTo(m.t);
        SCOPED_TRACE("at " + std::to_string(m.t) + " s");
        // The price is already written at 0.8 s, while the panel is still hidden, so the panel
        // never opens with a stale price. The sample at 0.7 s is too early to check it.
        if (m.t > 0.76f) {
            EXPECT_EQ(screens->extraMoveCoinText->text, "100");
        }
        EXPECT_EQ(failPanel->ActiveSelf(), m.panel);
        EXPECT_EQ(Coins::GetCoin(), kCoins + (m.credited ? 40 : 0));
        if (m.panel) {
            EXPECT_FLOAT_EQ(Scale(buy), m.buttons);
            EXPECT_FLOAT_EQ(Scale(retry), m.buttons);
        }
    }
    EXPECT_EQ(screens->failCoinText->text, std::to_string(kCoins + 40));
    EXPECT_EQ(Level(), kStoredLevel) << "a loss never raises the level";
}

TEST_F(ResultScreensTest, ContinuesCost100Then200AndTheBalanceBeforeTheRewardDecides) {
    StartLevel();
    ASSERT_TRUE(LoseTheBattle());
    RunTo(2.0f);
    EXPECT_EQ(screens->extraMoveCoinText->text, "100");
    ASSERT_TRUE(screens->buyMoveButton->interactable) << "150 coins buy the first continue";
    // The army is revived and loses again; this time the battle paid 100, which would make 250, but the
    // balance before it (150) is what decides against the second continue's 200.
    PlayerPrefs::SetInt("Coins", 250);
    Press(screens->buyMoveButton->object());
    // Set after the press and before the revived army loses, so this is the reward of the second
    // defeat. The continue starts the battle itself; the test only waits for its result.
    grid->finalFightDefeatReward = 100;
    WaitForTheScreen();
    // Read as the second screen opens, before its reward is credited: 250 - 100 = 150. By 3 s the
    // reward brings it to 250, which would cover 200, yet the button stays disabled.
    EXPECT_EQ(Coins::GetCoin(), 150) << "the first continue charged 100";
    RunTo(3.0f);
    EXPECT_EQ(screens->redoCount, 1);
    EXPECT_EQ(screens->extraMoveCoinText->text, "200");
    EXPECT_FALSE(screens->buyMoveButton->interactable);
    EXPECT_EQ(Coins::GetCoin(), 250);

    // Back to the map through retry, and the level again: the first continue costs 100 once more.
    Press(screens->retryButton->object());
    // Offsets still count from the second fail screen, so this gives the retry about two seconds
    // to leave the level.
    RunTo(5.0f);
    EXPECT_EQ(screens->redoCount, 0);
    EXPECT_FALSE(grid->LevelObject) << "the level was left";
    EXPECT_EQ(Level(), kStoredLevel);
    StartLevel();
    Decide(false);
    RunTo(2.0f);
    EXPECT_EQ(screens->extraMoveCoinText->text, "100");
    EXPECT_TRUE(screens->buyMoveButton->interactable);
}

// Only a continue that brought the army back is paid for and raises the next one's price; one pressed
// on a level whose battle the player had no unit in revives nobody, and the level fails again at the
// same price.
struct ContinuePriceCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // True loses a real battle through LoseTheBattle; false fails the level directly, with no
    // battle fought.
    bool armyFought;
    int redoCount;  // after the continue
    const char* nextPrice;
    int charged;
};

class ResultScreensContinuePrice : public ResultScreensTest,
                                   public ::testing::WithParamInterface<ContinuePriceCase> {};

TEST_P(ResultScreensContinuePrice, RisesOnlyWhenTheContinueRevivedTheArmy) {
    const ContinuePriceCase& c = GetParam();
    StartLevel();
    if (c.armyFought) {
        ASSERT_TRUE(LoseTheBattle());
    } else {
        Decide(false);
    }
    RunTo(2.0f);
    ASSERT_EQ(screens->extraMoveCoinText->text, "100");
    ASSERT_TRUE(screens->buyMoveButton->interactable);
    // Taken at 2 s, after the first defeat's reward was credited at about 1.6 s. The next balance
    // is read the moment the new screen opens, before a second reward, so the difference is the
    // continue's charge alone.
    const int before = Coins::GetCoin();
    Press(screens->buyMoveButton->object());
    WaitForTheScreen();
    EXPECT_EQ(Coins::GetCoin(), before - c.charged);
    RunTo(2.0f);
    EXPECT_EQ(screens->redoCount, c.redoCount);
    EXPECT_EQ(screens->extraMoveCoinText->text, c.nextPrice);
}

INSTANTIATE_TEST_SUITE_P(Continues, ResultScreensContinuePrice,
                         ::testing::Values(ContinuePriceCase{"NobodyToRevive", false, 0, "100", 0},
                                           ContinuePriceCase{"ArmyRevived", true, 1, "200", 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pressed once the popup has grown (0.5 s plus its 0.3 s grow), a second before the count credits.
TEST_F(ResultScreensTest, NextPressedWhileTheCoinsCountCreditsAtOnceAndTheCounterDoesNotCreditAgain) {
    StartLevel();
    Decide(true);
    const int coins = payout;
    // The popup is up but the credit, due at about 1.8 s, has not happened, so the press itself
    // has to pay. Running on to 3.5 s passes the usual moment and would show a second credit.
    RunTo(0.9f);
    ASSERT_TRUE(popup->IsShowing());
    Press(popup->nextButton->object());
    EXPECT_EQ(Coins::GetCoin(), kCoins + coins) << "the map and labels must show the new level";
    EXPECT_EQ(Level(), kStoredLevel + 1);
    EXPECT_EQ(SavedProgress::LevelIndex(), kStoredLevel + 1);
    RunTo(3.5f);
    EXPECT_EQ(Coins::GetCoin(), kCoins + coins);
    EXPECT_EQ(Level(), kStoredLevel + 1);
    EXPECT_EQ(teardowns, 1);
    EXPECT_FALSE(grid->LevelObject);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(UIManager::Instance()->LevelCompletePanel->ActiveSelf());
}

TEST_F(ResultScreensTest, EachWinIsLeftOncePerPressHoweverOftenNextIsTapped) {
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        StartLevel();
        // The level rises with each pass and may reach one that unlocks a power, whose panel holds
        // the board until it is claimed.
        game.ClaimNewPowers();
        Decide(true);
        RunTo(3.0f);
        // Both taps together must add one teardown, and the level goes 4, 5, 6 over the three
        // passes; a second tap that counted would raise either too far.
        const int before = teardowns;
        Press(popup->nextButton->object());
        Press(popup->nextButton->object());  // a second tap while the popup shrinks
        RunTo(5.0f);
        EXPECT_EQ(teardowns, before + 1);
        EXPECT_EQ(Level(), kStoredLevel + win);
    }
}

TEST_F(ResultScreensTest, ALevelTornDownBeforeItsScreenCreditsPaysOnceAndClosesTheScreen) {
    StartLevel();
    Decide(true);
    const int coins = payout;
    RunTo(0.7f);
    ASSERT_TRUE(popup->IsShowing());
    // At 0.7 s the popup shows but nothing is credited. The reset has to pay within the call,
    // since the balance is read with no frame in between, and it must stop the timeline from
    // paying again by 3 s.
    grid->Reset();
    EXPECT_EQ(Coins::GetCoin(), kCoins + coins);
    EXPECT_EQ(Level(), kStoredLevel + 1);
    EXPECT_FALSE(popup->IsShowing());
    RunTo(3.0f);
    EXPECT_EQ(Coins::GetCoin(), kCoins + coins);
    EXPECT_EQ(Level(), kStoredLevel + 1);
}

TEST_F(ResultScreensTest, TheHudsRestartOfALevelForgetsItsContinues) {
    StartLevel();
    ASSERT_TRUE(LoseTheBattle());
    RunTo(2.0f);
    Press(screens->buyMoveButton->object());
    RunTo(2.5f);
    ASSERT_EQ(screens->redoCount, 1);
    UIManager::Instance()->ReloadLevel();
    // A reload opens no result screen, so the start time is set by hand to let RunTo measure from
    // the restart.
    openedAt = scene.clock().Time();
    RunTo(1.1f);
    EXPECT_EQ(teardowns, 1);
    EXPECT_EQ(screens->redoCount, 0) << "the restarted level's first continue costs 100 again";
    EXPECT_EQ(Level(), kStoredLevel);
}

TEST_F(ResultScreensTest, ADamagedBalanceAndRankAreShownClampedOnTheWinScreen) {
    StartLevel();
    // Damaged after the level has started, so the values are met by the win itself. The count
    // starts from 0, not -500: a payout of 30 would end at 30, not at -470.
    PlayerPrefs::SetInt("Coins", -500);
    PlayerPrefs::SetInt("Rank", -3);
    Decide(true);
    RunTo(0.6f);
    EXPECT_EQ(screens->coinText->text, "0") << "counted from the clamped balance";
    EXPECT_EQ(PlayerPrefs::GetInt("quillsend.player.rank"), 1) << "the new rank is first place at best";
    RunTo(3.0f);
    EXPECT_EQ(Coins::GetCoin(), payout);
    EXPECT_EQ(screens->coinText->text, std::to_string(payout));
}

// Won (true) or failed (false).
class ResultScreensEitherResult : public ResultScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResultScreensEitherResult, AFullWalletCountsUpToItsCap) {
    // The largest int: adding even one coin would overflow, so the balance and the counter must
    // both stay at this value.
    constexpr int kFull = std::numeric_limits<int>::max();
    const bool win = GetParam();
    StartLevel();
    // Gives the loss a reward to add, so that the failed run also presses against the cap.
    grid->finalFightDefeatReward = 6;
    PlayerPrefs::SetInt("Coins", kFull);
    Decide(win);
    RunTo(3.0f);
    auto& counter = win ? screens->coinText : screens->failCoinText;
    EXPECT_EQ(counter->text, std::to_string(kFull));
    EXPECT_EQ(Coins::GetCoin(), kFull);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultScreensEitherResult, ::testing::Bool());

TEST_F(ResultScreensTest, NextLeadsBackToTheMapAtTheNewLevelWithTheRankItShowed) {
    MapCanvas* map = MapCanvas::Instance();
    // The map's old rank and the stored rank differ on purpose: the popup counts from the map's
    // 120, while the new rank comes from the stored 118, five places better at 113.
    map->oldRank = 120;
    PlayerPrefs::SetInt("Rank", 118);
    StartLevel();
    Decide(true);
    RunTo(0.6f);
    EXPECT_EQ(popup->allLeaders[2]->placeCounter->GetCount(), 113) << "from the map's 120 to 113";
    // The map takes over the rank just shown, so its next count starts from 113.
    EXPECT_EQ(map->oldRank, 113);
    RunTo(3.0f);
    Press(popup->nextButton->object());
    RunTo(4.5f);
    ASSERT_NE(map->Panel(), nullptr);
    EXPECT_TRUE(map->Panel()->ActiveSelf()) << "the map is shown again";
    EXPECT_EQ(map->currentLevel, kStoredLevel + 1);
}

// A scene whose result screens were authored without their widgets: each one missing is named, and
// the screens still run their timelines and pay what is pending, without a crash.
TEST(ResultScreensWithoutWidgetsTest, NameWhatIsMissingAndStillPayOnce) {
    engine::Scene scene;
    // The manager exists but has no panels assigned, which is why its fail panel can be reported
    // under the manager's name.
    scene.CreateObject("UIManager").AddComponent<UIManager>();
    auto& screens = scene.CreateObject("ResultScreens").AddComponent<ResultScreens>();
    const std::vector<std::string> missing = screens.MissingWidgets();
    for (const char* name : {"coinText", "nextButton", "buyMoveButton", "UIManager.LevelFailPanel"})
        EXPECT_NE(std::find(missing.begin(), missing.end(), name), missing.end()) << name;

    // No grid decides a level here, so the payout is stored by hand: 25 coins and one level.
    // ShowLevelComplete then has something to credit.
    PendingPayout::Add({25, 1});
    screens.ShowLevelComplete(25, 20);
    // Five seconds at 120 frames a second, well past the moment either screen credits.
    testsupport::TickFrames(scene, 600);
    EXPECT_EQ(Coins::GetCoin(), 25);
    EXPECT_EQ(SavedProgress::LevelIndex(), 1);
    // A loss carries no level. Its 7 coins join the 25 already paid, so the wallet ends at 32,
    // which also shows that the win's payout was not credited again.
    PendingPayout::Add({7, 0});
    screens.ShowLevelFail(2, 7);
    testsupport::TickFrames(scene, 600);
    EXPECT_EQ(Coins::GetCoin(), 32);
}

}  // namespace
