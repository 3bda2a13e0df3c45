/*
 * Drives the in-game HUD of a real loaded game and checks what it shows at chosen moments. Most
 * tests raise a turn event or call UIManager directly, advance the scene in whole frames to a time
 * measured from a recorded start, and read positions, texts, colours and visibility back from the
 * widgets. HudTest supplies the returning player's game and these helpers, and the parameterised
 * fixtures for banners and clock build on it. The stored-level, first-launch and missing-widget
 * tests set up their own scene instead, while the last group starts a level and lets the turn flow
 * drive the HUD.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "game/authoring/ui/UiKit.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/Trophy.h"
#include "game/level/GridManager.h"
#include "game/level/LevelSO.h"
#include "game/level/TurnEvents.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// Canvas units, in which the anchored positions below are given: a banner one canvas width from
// the centre sits at x = 1080 or -1080.
constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;

// The real scene of a returning player, between levels; the HUD is driven as the turn flow drives it.
class HudTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests may use the game
    // without checking it again. Stored level 4 is what the HUD later names "Level 5".
    void SetUp() override {
        ASSERT_TRUE(game.Loaded()) << game.Error();
        game.StartReturning(4);
    }

    // Runs whole frames until `seconds` have passed since `from` (scene time).
    void RunUntil(double from, double seconds) {
        // The small slack absorbs rounding in the summed frame times; without it a clock a hair
        // short of the target would cost one more frame. Times passed with the same `from` have to
        // rise, as the clock cannot go back.
        while (game.Scene().clock().PreciseTime() - from < seconds - 1e-6)
            testsupport::TickFrames(game.Scene(), 1);
    }
    double Now() { return game.Scene().clock().PreciseTime(); }

    // Looked up on each call, so no pointer to the manager is kept across the game's start.
    UIManager& ui() { return *UIManager::Instance(); }
    // Child 0 is the player's banner and child 1 the opponent's.
    engine::SceneObject& Banner(int child) {
        return ui().TurnInfo->object().Child(static_cast<std::size_t>(child));
    }
    // Gives the index of the showing child, or -1 for none. Both at once gives 2, which matches no
    // expected value and so fails the comparison.
    int ShownBanner() {
        const bool player = Banner(0).ActiveSelf();
        const bool opponent = Banner(1).ActiveSelf();
        if (player && opponent) return 2;
        return player ? 0 : opponent ? 1 : -1;
    }
    float TurnX() { return ui().TurnInfo->anchoredPosition.x; }

    testsupport::RealGame game;
};

// ---- turn banner ----

struct BannerMoment {
    float at;   // seconds after the turn started
    int shown;  // which child shows, -1 for none
    float x;    // the banner's anchored x, NAN while it moves, infinite where it does not matter
};

// `child` picks both the banner that should show and the marker colour that goes with the side.
struct BannerCase {
    const char* name;
    GameChance side;
    int child;
};

// HudTest is already a GoogleTest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class TurnBannerTest : public HudTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(TurnBannerTest, SlidesThroughForItsSideAndHidesAfterOnePointFiveFiveSeconds) {
    const BannerCase& c = GetParam();
    // The banner is hidden at 0.2 s, sliding in at 0.47, centred from 0.6 to 1.35 and sliding out
    // at 1.47. The pair 1.53 and 1.58 brackets its end at 1.55 s, after which it rests one canvas
    // width to the right.
    const std::vector<BannerMoment> timeline{
        {0.2f, -1, INFINITY},  {0.47f, c.child, NAN}, {0.6f, c.child, 0.0f},    {1.35f, c.child, 0.0f},
        {1.47f, c.child, NAN}, {1.53f, c.child, NAN}, {1.58f, -1, kCanvasWidth}};
    const double start = Now();
    TurnEvents::TurnStarted.Raise(c.side);
    EXPECT_TRUE(ui().TurnInfo->object().ActiveSelf()) << "the turn HUD is shown";
    // Read before a frame has run: the marker takes the side's colour within the event itself.
    EXPECT_EQ(ui().turnMarker->color, ui().turnMarkerColours[static_cast<std::size_t>(c.child)]);
    for (const BannerMoment& m : timeline) {
        RunUntil(start, m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(ShownBanner(), m.shown);
        // The two special values are sorted out before the numeric comparison. NaN equals nothing,
        // itself included, so it has to be found with isnan.
        if (std::isinf(m.x)) continue;
        if (std::isnan(m.x)) {
            // A moving banner has to lie strictly between the centre and the edge position, on
            // either side: more than 1 and less than 1079 units out.
            EXPECT_GT(std::abs(TurnX()), 1.0f) << "on its way";
            EXPECT_LT(std::abs(TurnX()), kCanvasWidth - 1.0f) << "on its way";
        } else {
            EXPECT_NEAR(TurnX(), m.x, 0.5f);
        }
    }
}

// The case name becomes part of the test's name, which is why the names in this file's tables use
// letters and underscores without spaces.
INSTANTIATE_TEST_SUITE_P(Sides, TurnBannerTest,
                         ::testing::Values(BannerCase{"player", GameChance::Player, 0},
                                           BannerCase{"opponent", GameChance::AI, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A turn that passes while the last banner still shows gets its whole own banner: the earlier one's
// end does not hide it.
TEST_F(HudTest, ANewTurnBannerIsNotHiddenByTheOneBeforeIt) {
    // The second turn starts 1.0 s in, so its banner runs to 1.0 + 1.55 = 2.55 s, while the first
    // would have ended at 1.55 s. The check at 1.6 s falls just after that earlier end, and 2.5
    // and 2.58 s bracket the new one.
    const double start = Now();
    TurnEvents::TurnStarted.Raise(GameChance::Player);
    RunUntil(start, 1.0f);
    TurnEvents::TurnStarted.Raise(GameChance::AI);
    EXPECT_EQ(ShownBanner(), -1) << "the new turn hides the old banner at once";
    RunUntil(start, 1.6f);
    EXPECT_EQ(ShownBanner(), 1) << "past the first banner's end";
    EXPECT_NEAR(TurnX(), 0.0f, 0.5f);
    RunUntil(start, 2.5f);
    EXPECT_EQ(ShownBanner(), 1);
    RunUntil(start, 1.0f + 1.58f);
    EXPECT_EQ(ShownBanner(), -1);
}

TEST_F(HudTest, TheTurnHudHidesWhenTheMovesAreSpentAndComesBackOnReset) {
    // The counter's parent is the box around it, and the box is what gets hidden and shown.
    engine::SceneObject& box = *ui().playerCount->object().Parent();
    TurnEvents::TurnHudShown.Raise(false);
    EXPECT_FALSE(ui().progressBar->ActiveSelf());
    EXPECT_FALSE(box.ActiveSelf());
    EXPECT_FALSE(ui().TurnInfo->object().ActiveSelf());
    ui().Reset();
    EXPECT_TRUE(ui().progressBar->ActiveSelf());
    EXPECT_TRUE(box.ActiveSelf());
    EXPECT_TRUE(ui().TurnInfo->object().ActiveSelf());
}

// ---- wait banner ----

TEST_F(HudTest, TheWaitBannerIgnoresASecondCallWhileItShowsAndSlidesAgainOnceGone) {
    engine::RectTransform& rect = *ui().waitInfo->object().GetComponent<engine::RectTransform>();
    // Kept to show at the end that the slide moves the banner along x and leaves its height alone.
    const float y = rect.anchoredPosition.y;
    const double start = Now();
    TurnEvents::WaitInfoRequested.Raise();
    EXPECT_TRUE(ui().waitInfo->object().ActiveSelf());
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -kCanvasWidth);
    RunUntil(start, 0.5f);
    EXPECT_NEAR(rect.anchoredPosition.x, 0.0f, 0.5f);
    // Raised while the banner rests in the centre. A restart would put x back to -1080 at once, so
    // the position is checked before another frame runs.
    TurnEvents::WaitInfoRequested.Raise();
    EXPECT_NEAR(rect.anchoredPosition.x, 0.0f, 0.5f) << "not sent back to the start";
    // 1.3 s lies between the start of the exit at 1.2 s and its end at 1.35 s. Had the request at
    // 0.5 s started the banner afresh, it would still be resting in the centre now.
    RunUntil(start, 1.3f);
    EXPECT_TRUE(ui().waitInfo->object().ActiveSelf());
    EXPECT_GT(rect.anchoredPosition.x, 0.0f) << "leaving";
    RunUntil(start, 1.38f);
    EXPECT_FALSE(ui().waitInfo->object().ActiveSelf()) << "gone after 1.2 + 0.15 s, once";
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, y);

    // With the first run over, a new request starts from the left edge again, at full opacity.
    TurnEvents::WaitInfoRequested.Raise();
    EXPECT_TRUE(ui().waitInfo->object().ActiveSelf());
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -kCanvasWidth);
    EXPECT_FLOAT_EQ(ui().waitInfo->alpha, 1.0f);
}

// ---- final-battle banner ----

TEST_F(HudTest, TheFinalBattleBannerAfterResetComesFromAboveToTheCentreAndBack) {
    ui().FinalBattle->anchoredPosition = {0.0f, -300.0f};  // anywhere: Reset parks it
    ui().Reset();
    // 0.6 * 1920 = 1152 units above the centre, which is beyond the canvas's upper edge at 960.
    const float parked = 0.6f * kCanvasHeight;
    EXPECT_EQ(ui().FinalBattle->anchoredPosition, glm::vec2(0.0f, parked));
    const double start = Now();
    TurnEvents::FinalBattleStarted.Raise();
    // In the centre by 0.25 s, still there at 1.95, back at the parked height by 2.25 and staying
    // there at 3.0.
    const struct {
        float at;
        float y;
    } timeline[] = {{0.25f, 0.0f}, {1.95f, 0.0f}, {2.25f, parked}, {3.0f, parked}};
    for (const auto& m : timeline) {
        RunUntil(start, m.at);
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(ui().FinalBattle->anchoredPosition.y, m.y, 0.5f);
        EXPECT_NEAR(ui().FinalBattle->anchoredPosition.x, 0.0f, 0.5f);
    }
}

// ---- labels ----

TEST_F(HudTest, TheCounterShowsTheMovesLeftOverTheLevelsBudgetWhateverElseIsPassed) {
    // `level` lives on the stack and the grid manager keeps a plain pointer to it, so the pointer
    // has to be cleared before the test returns.
    LevelSO level;
    level.moves = 12;
    GridManager::Instance()->currentLevel = &level;
    // Just the first argument reaches the text: 7 moves left over the level's 12. The other three
    // are arbitrary values that must not show.
    ui().UpdateMoves(7, 3, 0.25f, 0.9f);
    EXPECT_EQ(ui().playerCount->text, "7/12");
    // Two events feed two labels: MovesCounterChanged writes the "left/budget" counter,
    // MovesChanged the plain number.
    TurnEvents::MovesCounterChanged.Raise(11);
    EXPECT_EQ(ui().playerCount->text, "11/12");
    TurnEvents::MovesChanged.Raise(6);
    EXPECT_EQ(ui().movesText->text, "6");
    GridManager::Instance()->currentLevel = nullptr;
}

TEST_F(HudTest, CoinAndTrophyLabelsFollowTheWallet) {
    Coins::SetCoins(250);
    Trophy::SetTrophy(20);
    // Compared with what the wallet reports and not with the amount passed in, because SetCoins
    // adds to the balance.
    for (const auto& label : ui().coinTexts) EXPECT_EQ(label->text, std::to_string(Coins::GetCoin()));
    for (const auto& label : ui().trophyTexts) EXPECT_EQ(label->text, std::to_string(Trophy::GetTrophy()));
    // A negative amount takes coins away: 250 - 100 = 150.
    Coins::SetCoins(-100);
    EXPECT_EQ(ui().coinTexts.front()->text, "150");
}

TEST_F(HudTest, UpdateLevelNumberTextWritesEveryLevelLabel) {
    // The number is written as given, without the plus one that a stored level index gets.
    ui().UpdateLevelNumberText(1);
    for (const auto& label : ui().LevelNumberTexts) EXPECT_EQ(label->text, "Level 1");
}

// `stored` is the raw saved index, `shown` the label it should lead to, and `warned` whether the
// log must mention CurrentLevel.
struct StoredLevelCase {
    const char* name;
    int stored;
    const char* shown;
    bool warned;
};

// Not built on HudTest, whose SetUp would already have started a game at stored level 4; each case
// here starts its own with the value under test.
class StoredLevelTest : public ::testing::TestWithParam<StoredLevelCase> {};

// The HUD names the level the map names: the stored index kept in range, plus one; a damaged value is
// said so in the log, never shown.
TEST_P(StoredLevelTest, TheLevelLabelStartsWithTheStoredLevelPlusOne) {
    const StoredLevelCase& c = GetParam();
    testsupport::RealGame game;
    ASSERT_TRUE(game.Loaded()) << game.Error();
    // Capturing begins before the game starts, since the stored value is read, and a bad one
    // reported, during the start.
    engine::LogCapture log;
    game.StartReturning(c.stored);
    EXPECT_EQ(UIManager::Instance()->LevelNumberTexts.front()->text, c.shown);
    // Looks for the key's name among the warnings, so an unrelated warning does not count.
    bool warned = false;
    for (const std::string& line : log.Warnings()) warned |= line.find("CurrentLevel") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
}

// -7 is raised to 0 and shows "Level 1". The largest int is brought down to 9999999 before the one
// is added, giving "Level 10000000"; adding to the raw value would overflow.
INSTANTIATE_TEST_SUITE_P(Stored, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{"four", 4, "Level 5", false},
                                           StoredLevelCase{"one", 1, "Level 2", false},
                                           StoredLevelCase{"negative", -7, "Level 1", true},
                                           StoredLevelCase{"past_the_top", 2147483647, "Level 10000000",
                                                           true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HudFirstLaunch, NamesLevelOneAndRenamesTheLevelWhenTheNextOneStarts) {
    testsupport::RealGame game;
    ASSERT_TRUE(game.Loaded()) << game.Error();
    game.BuildFirstLaunch();
    testsupport::TickFrames(game.Scene(), 1);
    EXPECT_EQ(UIManager::Instance()->LevelNumberTexts.front()->text, "Level 1");
    // Stored index 2 plus one is 3, the same number the event carries, so both name the level
    // alike.
    PlayerPrefs::SetInt("CurrentLevel", 2);
    TurnEvents::LevelStarted.Raise(3, LevelSO::Hardness::Easy);
    EXPECT_EQ(UIManager::Instance()->LevelNumberTexts.front()->text, "Level 3");
}

// ---- level clock ----

struct ClockCase {
    const char* name;
    int time;
    const char* text;
    // `pulses` stands for two effects that go together, the running tween on the time holder and
    // the red text; `warns` is the separate warning panel.
    bool pulses;
    bool warns;
};

class LevelClockTest : public HudTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LevelClockTest, FormatsMinutesAndSecondsAndMarksTheLastSeconds) {
    const ClockCase& c = GetParam();
    // Taken before the update, so that the cases without a pulse can show that the colour was left
    // as it was.
    const glm::vec4 colour = ui().currentTime->color;
    ui().UpdateTime(c.time);
    EXPECT_EQ(ui().currentTime->text, c.text);
    EXPECT_EQ(engine::Tweens::IsTweening(*ui().timeHolder), c.pulses);
    EXPECT_EQ(ui().currentTime->color == glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), c.pulses);
    if (!c.pulses) {
        EXPECT_EQ(ui().currentTime->color, colour);
    }
    EXPECT_EQ(ui().timeWarning->object().ActiveSelf(), c.warns);
}

// 75 s is 1 * 60 + 15, hence "01:15". An hour stays in minutes as "60:00". The warning belongs to
// 20 and the pulse to 10, while 15 sets off neither, nor does 0, when no time is left.
INSTANTIATE_TEST_SUITE_P(Times, LevelClockTest,
                         ::testing::Values(ClockCase{"minute_and_a_quarter", 75, "01:15", false, false},
                                           ClockCase{"fifteen", 15, "00:15", false, false},
                                           ClockCase{"ten", 10, "00:10", true, false},
                                           ClockCase{"twenty", 20, "00:20", false, true},
                                           ClockCase{"an_hour", 3600, "60:00", false, false},
                                           ClockCase{"none_left", 0, "00:00", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, TheTwentySecondWarningGrowsInAndFadesOutOnce) {
    engine::PanelOpacity& warning = *ui().timeWarning;
    const double start = Now();
    ui().UpdateTime(20);
    // Start values are set within the call, before a frame runs: three quarters of full size and
    // fully opaque.
    EXPECT_FLOAT_EQ(warning.transform().LocalScale().x, 0.75f);
    EXPECT_FLOAT_EQ(warning.alpha, 1.0f);
    RunUntil(start, 0.3f);
    EXPECT_NEAR(warning.transform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(warning.alpha, 1.0f);
    // Between these two checks the panel has reached full size and begun to fade; at 1.25 s it is
    // partly transparent, and by 1.58 s it is switched off.
    RunUntil(start, 1.25f);
    EXPECT_GT(warning.alpha, 0.0f);
    EXPECT_LT(warning.alpha, 1.0f);
    RunUntil(start, 1.58f);
    EXPECT_FALSE(warning.object().ActiveSelf());
}

TEST_F(HudTest, ResetToOriginalStopsThePulseAndRestoresTheColour) {
    const double start = Now();
    ui().UpdateTime(10);
    RunUntil(start, 0.3f);
    // Makes sure the pulse is really under way, as the checks for unit scale after the reset would
    // otherwise prove nothing.
    EXPECT_GT(ui().timeHolder->transform().LocalScale().x, 1.01f);
    ui().ResetToOriginal();
    EXPECT_EQ(ui().currentTime->color, ui().originalColor);
    RunUntil(start, 0.4f);
    EXPECT_FLOAT_EQ(ui().timeHolder->transform().LocalScale().x, 1.0f);
    // Looked at a second time much later, so that a tween that was paused or restarted would show
    // up as a changed scale.
    RunUntil(start, 1.5f);
    EXPECT_FLOAT_EQ(ui().timeHolder->transform().LocalScale().x, 1.0f) << "the pulse is over";
}

// ---- resets and the build ----

TEST_F(HudTest, ResetHidesTheResultPanelsAndTheGoalsAndPutsTheGoalsBack) {
    engine::Scene& scene = game.Scene();
    // Loops over the addresses of the three references, because the references themselves are to
    // be pointed at new panels.
    for (auto* panel : {&ui().LevelCompletePanel, &ui().LevelFailPanel, &ui().LevelFailPanelNPM})
        *panel = engine::Ref<engine::SceneObject>(scene.CreateObject("ResultPanel"));
    // The goals are shown and their parent moved by (200, -50) first, so that Reset has something
    // to undo.
    for (const auto& goal : ui().goalRemaining) goal->object().SetActive(true);
    ui().goalParentTransform->anchoredPosition += glm::vec2(200.0f, -50.0f);
    ui().Reset();
    for (auto* panel : {&ui().LevelCompletePanel, &ui().LevelFailPanel, &ui().LevelFailPanelNPM})
        EXPECT_FALSE((*panel)->ActiveSelf());
    for (const auto& goal : ui().goalRemaining) EXPECT_FALSE(goal->object().ActiveSelf());
    EXPECT_EQ(ui().goalParentTransform->anchoredPosition, ui().goalStartPosition->anchoredPosition);
}

TEST_F(HudTest, TheOutOfSpaceOverlayRestsHiddenWithItsHolderAtScaleZero) {
    // Read straight after the start, with no event raised: this is the state in which the overlay
    // waits. Its holder is at the start position as well as at scale zero.
    EXPECT_FALSE(ui().OutSpaceGameobject->ActiveSelf());
    EXPECT_FLOAT_EQ(ui().OutSpaceBG->alpha, 0.0f);
    EXPECT_FLOAT_EQ(ui().Holder->transform().LocalScale().x, 0.0f);
    EXPECT_EQ(ui().Holder->anchoredPosition, ui().OutSpaceStart->anchoredPosition);
}

TEST(HudBuild, AControllerWithoutItsWidgetsStopsTheBuildNamingThem) {
    engine::Scene scene;
    // A manager on its own in an empty scene, with none of its widget references filled in.
    UIManager& bare = scene.CreateObject("UIManager").AddComponent<UIManager>();
    try {
        // Expected to throw std::logic_error; the FAIL below is reached when nothing is thrown.
        // The message has to name the part being built and the missing members, of which one
        // single widget and one list are checked.
        UiKit::RequireWidgets("HUD", bare.MissingReferences());
        FAIL() << "built without widgets";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("HUD"), std::string::npos) << message;
        EXPECT_NE(message.find("TurnInfo"), std::string::npos) << message;
        EXPECT_NE(message.find("coinTexts"), std::string::npos) << message;
    }
}

}  // namespace

namespace {

// A real level of a returning player, started as the map starts it; the HUD follows the turn flow.
class HudInALevelTest : public HudTest {
protected:
    // Starts stored level 3 with the first seed whose opening side is `side`.
    void StartLevelOpenedBy(GameChance side) {
        // Tries seeds 1, 2, 3 and so on. The generator is seeded before Init so that the opening
        // side follows from the seed; after a wrong side both the HUD and the grid are reset and
        // given a frame before the next try. On return the level is already two frames old.
        GridManager& grid = *GridManager::Instance();
        for (std::uint64_t seed = 1;; ++seed) {
            game.Scene().random().Seed(seed);
            grid.Init();
            testsupport::TickFrames(game.Scene(), 2);
            if (grid.currentChance == side) return;
            ui().Reset();
            grid.Reset();
            testsupport::TickFrames(game.Scene(), 1);
        }
    }
};

TEST_F(HudInALevelTest, ALevelStartShowsTheFullBudgetAndTheOpeningSidesBanner) {
    StartLevelOpenedBy(GameChance::AI);
    // Measured from after the search for a seed, so the opening banner is already two frames
    // along. At 0.55 s it is on show, and no move has been spent: a budget of 12 would read
    // "12/12".
    const double start = Now();
    const int moves = GridManager::Instance()->currentLevel->moves;
    RunUntil(start, 0.55f);
    EXPECT_EQ(ui().playerCount->text, std::to_string(moves) + "/" + std::to_string(moves));
    EXPECT_EQ(ui().movesText->text, std::to_string(moves));
    EXPECT_EQ(ShownBanner(), 1);
    EXPECT_EQ(ui().LevelNumberTexts.front()->text, "Level 5");
}

// A finger on a piece while the opponent moves slides the wait banner through.
TEST_F(HudInALevelTest, TouchingAPieceOnTheOpponentsTurnShowsTheWaitBanner) {
    StartLevelOpenedBy(GameChance::AI);
    RunUntil(Now(), 1.8f);  // the tray is in, the opponent still aims
    // Checks the setting before the touch: it is still the opponent's turn and the wait banner is
    // not already up, so the touch alone can account for it.
    ASSERT_EQ(GridManager::Instance()->currentChance, GameChance::AI);
    ASSERT_FALSE(ui().waitInfo->object().ActiveSelf());
    // The first holder's piece, checked for null before its blocks are used.
    BlockSystem* piece = GridManager::Instance()->spawner->spawnHolders.front().Get();
    ASSERT_NE(piece, nullptr);
    // The piece lives in the world and the finger on the screen, so the main camera converts the
    // position of the piece's first block into the point to tap.
    const glm::vec2 at(engine::Camera::Main(game.Scene())
                           ->WorldToScreenPoint(piece->blocks.front()->transform().Position()));
    testsupport::TapAt(game.Scene(), at);
    EXPECT_TRUE(ui().waitInfo->object().ActiveSelf());
}

}  // namespace
