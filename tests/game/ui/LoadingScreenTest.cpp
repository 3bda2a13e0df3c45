/*
 * Checks the loading screen's two doors, overlay and label against the clock, then the level
 * changes that happen behind it. The first fixture builds the screen alone in a scene and reads
 * positions and colours at chosen moments. The later tests use the real game, where the board may
 * be built or torn down once the doors have met. Moments are measured from a start time read just
 * before the action, so the order of that reading and the call matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/authoring/ui/LoadingScreenBuilder.h"
#include "game/level/GridManager.h"
#include "game/level/LevelObject.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

constexpr float kTravel = 2.0f * 1080.0f;  // twice the canvas width

class LoadingScreenTest : public ::testing::Test {
protected:
    // Ticks up to the given moment after from, not for a further span, so several calls with one
    // start do not add up their overshoot. The small tolerance keeps rounding in the clock from
    // costing an extra frame.
    void RunUntil(double from, double seconds) {
        while (scene.clock().PreciseTime() - from < seconds - 1e-6) testsupport::TickFrames(scene, 1);
    }
    float Left() const { return loading.image1->anchoredPosition.x; }
    float Right() const { return loading.image2->anchoredPosition.x; }
    float Overlay() const { return loading.image3->color.w; }

    // Declared before the loading screen, because members are initialised in this order and the
    // builder needs the scene.
    engine::Scene scene;
    LoadingScreen& loading = LoadingScreenBuilder::Build(scene);
};

// What the screen must look like at one moment after Show. A null label means the text is not
// checked then.
struct DoorMoment {
    float at;
    float left;     // NAN while moving
    float overlay;  // NAN while fading
    const char* label;
    bool showing;
};

TEST_F(LoadingScreenTest, ShowClosesTheDoorsForTwoSecondsThenOpensThemCountingDots) {
    // Open and hidden first, as after the launch.
    loading.CloseAnimation();
    RunUntil(scene.clock().PreciseTime(), 1.1);
    ASSERT_FALSE(loading.IsShowing());

    // The doors close in the first second, stay shut until 2 s and are open again at 3 s. The
    // label gains a dot every 0.2 s and starts over after two: none at 2.1 s, one at 2.3 s, two at
    // 2.5 s, none at 2.7 s.
    const DoorMoment timeline[] = {
        {0.2f, NAN, NAN, nullptr, true},      {0.5f, NAN, 1.0f, nullptr, true},
        {1.05f, 0.0f, 1.0f, nullptr, true},   {1.95f, 0.0f, 1.0f, nullptr, true},
        {2.1f, NAN, NAN, "Loading", true},    {2.3f, NAN, NAN, "Loading.", true},
        {2.5f, NAN, 0.0f, "Loading..", true}, {2.7f, NAN, 0.0f, "Loading", true},
        {2.9f, NAN, 0.0f, "Loading.", true},  {3.05f, -kTravel, 0.0f, nullptr, false}};
    const double start = scene.clock().PreciseTime();
    loading.Show();
    EXPECT_TRUE(loading.IsShowing());
    EXPECT_FLOAT_EQ(Left(), -kTravel);
    EXPECT_FLOAT_EQ(Right(), kTravel);
    EXPECT_FLOAT_EQ(Overlay(), 0.0f);
    for (const DoorMoment& m : timeline) {
        RunUntil(start, m.at);
        SCOPED_TRACE(m.at);
        if (std::isnan(m.left)) {
            // A door on the move must be clear of both ends by at least one unit, so a door that
            // has not started or has already arrived fails.
            EXPECT_GT(Left(), -kTravel + 1.0f);
            EXPECT_LT(Left(), -1.0f);
            EXPECT_NEAR(Right(), -Left(), 0.5f) << "the doors move together";
        } else {
            EXPECT_NEAR(Left(), m.left, 0.5f);
            EXPECT_NEAR(Right(), -m.left, 0.5f);
        }
        if (std::isnan(m.overlay)) {
            EXPECT_GT(Overlay(), 0.0f);
            EXPECT_LT(Overlay(), 1.0f);
        } else {
            EXPECT_NEAR(Overlay(), m.overlay, 1e-4f);
            EXPECT_NEAR(loading.image4->color.w, m.overlay, 1e-4f);
        }
        if (m.label) {
            EXPECT_EQ(loading.loadingText->text, m.label);
        }
        EXPECT_EQ(loading.IsShowing(), m.showing);
    }
}

TEST_F(LoadingScreenTest, IsBuiltClosedAndTheLaunchOpensItInOneSecond) {
    EXPECT_TRUE(loading.IsShowing());
    EXPECT_FLOAT_EQ(Left(), 0.0f);
    EXPECT_FLOAT_EQ(Right(), 0.0f);
    EXPECT_FLOAT_EQ(Overlay(), 1.0f);
    const double start = scene.clock().PreciseTime();
    // Despite its name this call opens the doors: the left one goes from 0 to -2160 and the right
    // one mirrors it.
    loading.CloseAnimation();
    RunUntil(start, 0.5f);
    EXPECT_TRUE(loading.IsShowing());
    EXPECT_FLOAT_EQ(Overlay(), 0.0f) << "faded in 0.4 s";
    RunUntil(start, 1.05f);
    EXPECT_FALSE(loading.IsShowing());
    EXPECT_FLOAT_EQ(Left(), -kTravel);
    EXPECT_FLOAT_EQ(Right(), kTravel);
}

// A swap that comes while the launch is still opening covers the screen for its whole time.
TEST_F(LoadingScreenTest, AShowDuringTheLaunchOpeningIsNotHiddenByIt) {
    const double start = scene.clock().PreciseTime();
    loading.CloseAnimation();
    RunUntil(start, 0.5f);
    // The opening from the launch would end about 1 s after start and hide the screen. At 1.6 s
    // the new run is 1.1 s old, with its doors shut, and at 3.55 s it is 3.05 s old and finished.
    loading.Show();
    RunUntil(start, 1.6f);
    EXPECT_TRUE(loading.IsShowing());
    EXPECT_NEAR(Left(), 0.0f, 0.5f) << "closed";
    RunUntil(start, 3.55f);
    EXPECT_FALSE(loading.IsShowing());
}

TEST(LoadingScreenStartUp, TheRealGameOpensTheLaunchCoverAfterItsFirstWait) {
    testsupport::RealGame game;
    ASSERT_TRUE(game.Loaded()) << game.Error();
    game.StartReturning(3);
    LoadingScreen& loading = *LoadingScreen::Instance();
    EXPECT_TRUE(loading.IsShowing()) << "still covering as the start sequence ends";
    testsupport::TickFrames(game.Scene(), static_cast<int>(1.1f / game.Scene().clock().FixedStep()));
    EXPECT_FALSE(loading.IsShowing());
}

}  // namespace

namespace {

// The two ways into a level behind the loading screen, in the real game of a returning player.
class LevelBehindTheCoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Loaded()) << game.Error();
        game.StartReturning(3);
        // Waiting here means that a loading screen seen in a test was raised by that test's own
        // action.
        RunUntil(Now(), 1.2);  // the launch cover is gone
        ASSERT_FALSE(LoadingScreen::Instance()->IsShowing());
    }
    double Now() { return game.Scene().clock().PreciseTime(); }
    void RunUntil(double from, double seconds) {
        while (Now() - from < seconds - 1e-6) testsupport::TickFrames(game.Scene(), 1);
    }
    GridManager& grid() { return *GridManager::Instance(); }

    testsupport::RealGame game;
};

TEST_F(LevelBehindTheCoverTest, ThePlayButtonStartsTheStoredLevelOnceTheDoorsHaveClosed) {
    const double start = Now();
    UIManager::Instance()->OnPlayButtonClick();
    EXPECT_TRUE(LoadingScreen::Instance()->IsShowing());
    // Just before and just after the doors meet at 1 s, the two checks pin down that the build
    // happens behind them.
    RunUntil(start, 0.95);
    EXPECT_FALSE(grid().LevelObject) << "nothing is built while the doors close";
    RunUntil(start, 1.1);
    EXPECT_TRUE(grid().LevelObject) << "built behind the closed doors";
    EXPECT_EQ(grid().CurrentLevel, 4);
    RunUntil(start, 3.05);
    EXPECT_FALSE(LoadingScreen::Instance()->IsShowing());
}

TEST_F(LevelBehindTheCoverTest, ReloadingTearsTheLevelDownAndStartsItAgainBehindTheCover) {
    grid().Init();
    RunUntil(Now(), 2.5);
    // A copy of the reference, which turns false when that board is destroyed. The grid's own
    // reference moves on to the new board, so it could not tell a reload from a board left
    // standing.
    const engine::Ref<LevelObject> first = grid().LevelObject;
    ASSERT_TRUE(first);
    const double start = Now();
    UIManager::Instance()->ReloadLevel();
    RunUntil(start, 0.95);
    EXPECT_TRUE(first) << "still the old board under the closing doors";
    RunUntil(start, 1.1);
    EXPECT_FALSE(first) << "the old board is gone";
    EXPECT_TRUE(grid().LevelObject) << "a fresh one stands";
    EXPECT_EQ(grid().CurrentLevel, 4) << "the same level";
    // The moves left must be back at the level's full number, as for a first start.
    EXPECT_EQ(grid().currentLevelMoves, grid().currentLevel->moves);
}

}  // namespace
