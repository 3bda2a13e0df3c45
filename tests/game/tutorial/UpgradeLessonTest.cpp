/*
 * Plays the map's upgrade lesson in the real game, from a launch with a chosen number of coins to
 * the last tap. Launch stores the wallet and level and then builds the game, Tap presses a button
 * through the pointer and waits out its animation, and HandOver asks whether the tutorial hand
 * sits on a given button. The tests read the lesson's stage from TutorialManager after their taps
 * and so follow it through OpenPanel, BuyUpgrade, ClosePanel and Off. Besides the full purchase
 * they cover a wallet one coin short, a very full one and a relaunch halfway.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiLayout.h"
#include "game/authoring/ui/UiKit.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/GridManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/units/CharacterData.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

using Lesson = TutorialManager::Lesson;

// A button's press punch runs before its action.
constexpr int kAfterATap = 60;

// The map after the first win (stored level 1) for a player who has not been through the lesson,
// with the real upgrade panel the map's upgrade button opens.
class UpgradeLessonTest : public ::testing::Test {
protected:
    // When the game did not load, setup stops before it touches the scene; the test body then
    // fails on its first ASSERT and prints the load error.
    UpgradeLessonTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        if (!game.Loaded()) return;
        scene.SetScreenSize({540, 960});
    }
    ~UpgradeLessonTest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }

    // The coins and level are stored before the build so that the game starts with them. The waits
    // then run in order: the start sequence, the loading screen, and 60 more frames, so that a
    // test begins on a settled map.
    void Launch(int coins) {
        PlayerPrefs::SetInt("Coins", coins);
        PlayerPrefs::SetInt("CurrentLevel", 1);
        game.BuildFirstLaunch();
        while (!GameManager::Instance()->StartSequenceFinished()) testsupport::TickFrames(scene, 1);
        game.RunUntilTheLoadingScreenHides();
        testsupport::TickFrames(scene, kAfterATap);
    }

    void Tap(const engine::Button& button) {
        testsupport::TapCentre(scene, button.object());
        testsupport::TickFrames(scene, kAfterATap);
    }

    // HandScreenPoint fills `hand` and returns false when it has no point to give, which counts
    // here as not being over the button. Otherwise the point is tested against the button's
    // rectangle on the screen.
    bool HandOver(const engine::Button& button) const {
        glm::vec2 hand;
        if (!TutorialManager::Instance()->HandScreenPoint(hand)) return false;
        const auto* rect = button.object().GetComponent<engine::RectTransform>();
        return engine::UiLayout::ScreenRect(*rect).Contains(hand);
    }

    // The battle button of the map, and whether a tap on it opens the matchmaking screen.
    bool BattleOpensMatchmaking() {
        // Nothing here closes the matchmaking screen again, so a test that expects true asks this
        // last.
        MapCanvas& map = *MapCanvas::Instance();
        testsupport::TapCentre(scene, *map.BattleButton());
        testsupport::TickFrames(scene, kAfterATap);
        return map.matchmaking->IsOpen();
    }

    testsupport::RealGame game;
    // Bound to the scene that `game` hands out, so `game` has to stay declared above it.
    engine::Scene& scene = game.Scene();
};

TEST_F(UpgradeLessonTest, TheLessonWalksThroughOnePurchaseAndHoldsTheBattleButtonUntilItsPanelCloses) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    // 300 is exactly the price the lesson names, so the purchase goes through and leaves the
    // wallet at 0.
    Launch(300);
    // Counted while the lesson is still subscribed, which is why the end of the test expects one
    // fewer.
    const std::size_t subscribers = CharacterData::OnDataUpdated.SubscriberCount();
    TutorialManager& tutorial = *TutorialManager::Instance();
    const MapCanvas& map = *MapCanvas::Instance();
    ASSERT_EQ(tutorial.LessonStage(), Lesson::OpenPanel);
    EXPECT_EQ(tutorial.infoText->text, "Tap to upgrade your Army");
    EXPECT_TRUE(HandOver(*map.upgradeButton));
    EXPECT_FALSE(BattleOpensMatchmaking());
    EXPECT_FALSE(map.leaderboardbutton->IsInteractable());

    Tap(*map.upgradeButton);
    ASSERT_EQ(tutorial.LessonStage(), Lesson::BuyUpgrade);
    EXPECT_EQ(tutorial.infoText->text, "Spend 300 coins to upgrade your brawler");
    EXPECT_TRUE(HandOver(*tutorial.cardUpgradeButtons.front()));
    EXPECT_FALSE(tutorial.upgradeCrossButton->IsInteractable());

    Tap(*tutorial.cardUpgradeButtons.front());
    ASSERT_EQ(tutorial.LessonStage(), Lesson::ClosePanel);
    // The lesson is stored as done at the purchase, before the panel is closed.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TutorialUpgrade), 1);
    EXPECT_EQ(Coins::GetCoin(), 0);
    EXPECT_TRUE(HandOver(*tutorial.upgradeCrossButton));
    EXPECT_TRUE(map.BattleButton()->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(BattleOpensMatchmaking()) << "dead until the panel is closed, though enabled again";

    Tap(*tutorial.upgradeCrossButton);
    EXPECT_EQ(tutorial.LessonStage(), Lesson::Off);
    EXPECT_FALSE(tutorial.isTutorial);
    EXPECT_FALSE(tutorial.panel->ActiveSelf());
    EXPECT_EQ(CharacterData::OnDataUpdated.SubscriberCount(), subscribers - 1) << "its subscription is gone";
    // Opens the panel once more after the lesson, when a listener left behind would move the stage
    // away from Off. The panel is closed again before the battle button is tried.
    Tap(*map.upgradeButton);
    EXPECT_EQ(tutorial.LessonStage(), Lesson::Off) << "and its listeners";
    Tap(*tutorial.upgradeCrossButton);
    EXPECT_TRUE(BattleOpensMatchmaking());
}

TEST_F(UpgradeLessonTest, ALessonWhosePurchaseCannotBeMadeLetsThePlayerCloseAndPlayOn) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    // One coin below the price of 300, so opening the panel leads straight to ClosePanel and skips
    // BuyUpgrade.
    Launch(299);
    TutorialManager& tutorial = *TutorialManager::Instance();
    Tap(*MapCanvas::Instance()->upgradeButton);
    ASSERT_EQ(tutorial.LessonStage(), Lesson::ClosePanel);
    EXPECT_TRUE(HandOver(*tutorial.upgradeCrossButton));
    Tap(*tutorial.cardUpgradeButtons.front());
    EXPECT_EQ(Coins::GetCoin(), 299) << "the card it cannot pay for sells nothing";
    Tap(*tutorial.upgradeCrossButton);
    EXPECT_EQ(tutorial.LessonStage(), Lesson::Off);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TutorialUpgrade), 0)
        << "nothing was bought: the lesson comes back";
    EXPECT_TRUE(BattleOpensMatchmaking());
}

// A wallet that covers more than the lesson's upgrade still buys only that one while the lesson
// points at it, although the panel refreshes every card as it opens.
TEST_F(UpgradeLessonTest, WhileTheHandPointsAtTheFirstCardNoOtherCardCanBeBought) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    Launch(100000);
    const std::vector<CharacterData*>& roster = GridManager::Instance()->OrderedCharacterDataList;
    // Guards roster[1] below: with a shorter roster the test ends here instead of reading past the
    // end.
    ASSERT_GE(roster.size(), 2u);
    // Unlocked before the panel opens, so that its refresh would offer it.
    PlayerPrefs::SetInt(PrefKeys::UnitLock(roster[1]->c_name), 1);
    TutorialManager& tutorial = *TutorialManager::Instance();
    ASSERT_GE(tutorial.cardUpgradeButtons.size(), 2u);
    Tap(*MapCanvas::Instance()->upgradeButton);
    ASSERT_EQ(tutorial.LessonStage(), Lesson::BuyUpgrade);
    // Card 1 is taken as the one for roster[1], unlocked above. With 100000 coins in the wallet,
    // neither a lock nor the price accounts for its being disabled.
    const engine::Button& other = *tutorial.cardUpgradeButtons[1];
    EXPECT_FALSE(other.IsInteractable());
    // Tapped although it is disabled, to show that the press itself changes neither the coins nor
    // the stage.
    Tap(other);
    EXPECT_EQ(Coins::GetCoin(), 100000) << "the second card sold nothing";
    EXPECT_EQ(tutorial.LessonStage(), Lesson::BuyUpgrade);
}

// Relaunched after the first win with the lesson left halfway: the map shows it again from its start.
TEST_F(UpgradeLessonTest, ARelaunchBeforeTheUpgradeShowsTheLessonAgain) {
    ASSERT_TRUE(game.Loaded()) << game.Error();
    Launch(300);
    Tap(*MapCanvas::Instance()->upgradeButton);
    ASSERT_EQ(TutorialManager::Instance()->LessonStage(), Lesson::BuyUpgrade);
    // The flag must still be 0 here: the relaunch is meant to find a lesson that was opened but
    // not finished.
    ASSERT_EQ(PlayerPrefs::GetInt(PrefKeys::TutorialUpgrade), 0);
    const int level = PlayerPrefs::GetInt("CurrentLevel");

    // The fixture's Tap and `scene` belong to the first game, so the steps below tick the
    // relaunched scene directly.
    testsupport::RealGame relaunched;
    relaunched.Scene().SetScreenSize({540, 960});
    relaunched.StartReturning(level, false);
    relaunched.RunUntilTheLoadingScreenHides();
    testsupport::TickFrames(relaunched.Scene(), kAfterATap);
    // Asked for again after the relaunch, so that the stage read is the new game's.
    const TutorialManager& tutorial = *TutorialManager::Instance();
    EXPECT_EQ(tutorial.LessonStage(), Lesson::OpenPanel);
    EXPECT_TRUE(tutorial.isTutorial);
    EXPECT_TRUE(tutorial.handImage->object().ActiveInHierarchy());
}

}  // namespace
