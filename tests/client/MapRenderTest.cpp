#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MapPoints.h"
#include "game/ui/MatchmakingScreen.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// A player returning at stored level 3: the map, then the matchmaking screen its play button opens.
class ClientMapRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        game.StartReturning(3);
        game.RunUntilTheLoadingScreenHides();
        map = MapCanvas::Instance();
        ASSERT_NE(map, nullptr);
    }

    glm::vec3 PointColour(const Pixels& pixels, int p, glm::vec2 offset = {0.0f, 0.0f}) const {
        return pixels.At(
            PixelAt(ScreenCentre(map->mapPoints[static_cast<std::size_t>(p)]->object()) + offset));
    }

    void Tap(glm::vec2 at) { testsupport::TapAt(game.Scene(), at); }

    MapCanvas* map = nullptr;
};

bool IsGrey(glm::vec3 c) {
    return std::abs(c.x - c.z) < 0.12f && std::abs(c.x - c.y) < 0.12f;
}

TEST_F(ClientMapRender, TheMapShowsPassedCurrentAndLockedPointsOverTheMeadow) {
    const Pixels pixels = Render("map-map");
    EXPECT_EQ(GlErrors::Drain("after the map frame"), 0);
    // Most of the screen is the meadow.
    EXPECT_GT(pixels.Count([](glm::vec3 c) { return Pixels::IsGreen(c); }), kScreen.x * kScreen.y / 3);
    // The current point (slot 3) is gold, off its number in the middle.
    EXPECT_TRUE(IsGold(PointColour(pixels, 3, {0.0f, -38.0f}))) << "current point";
    // A passed point is green, an upcoming one greyed.
    EXPECT_TRUE(Pixels::IsGreen(PointColour(pixels, 2, {-25.0f, -25.0f}))) << "passed point";
    const glm::vec3 upcoming = PointColour(pixels, 4, {-25.0f, -25.0f});
    EXPECT_FALSE(Pixels::IsGreen(upcoming)) << "upcoming point";
    EXPECT_TRUE(IsGrey(upcoming) || Pixels::Luma(upcoming) < 0.6f);
    // The green play button sits under the current point.
    const engine::SceneObject& play = *map->battleText->object().Parent();
    EXPECT_TRUE(Pixels::IsGreen(pixels.At(PixelAt(ScreenCentre(play) + glm::vec2(-60.0f, 0.0f)))));
}

TEST_F(ClientMapRender, ThePlayButtonOpensMatchmakingInTheSidesColours) {
    Tap(ScreenCentre(*map->battleText->object().Parent()));
    testsupport::TickFrames(game.Scene(), 120);  // the first stage: the player alone
    ASSERT_TRUE(map->matchmaking->IsOpen());
    const Pixels first = Render("map-searching");
    EXPECT_LT(Pixels::Luma(first.At({40, 300})), 0.2f) << "the night backdrop";
    EXPECT_TRUE(Pixels::IsPlayerBlue(first.At({300, kScreen.y - 120}))) << "the player's panel";
    testsupport::TickFrames(game.Scene(), 120 * 2);  // past the versus flash
    const Pixels pixels = Render("map-matchmaking");
    // The opponent's red half above, the player's blue half below.
    EXPECT_TRUE(Pixels::IsOpponentRed(pixels.At({40, kScreen.y / 2 - 120})));
    EXPECT_TRUE(Pixels::IsPlayerBlue(pixels.At({40, kScreen.y / 2 + 120})));
    EXPECT_TRUE(IsGold(pixels.At({kScreen.x / 2 - 60, kScreen.y / 2 + 40}))) << "the VS flash";
}

TEST_F(ClientMapRender, CoinsOfAWonLevelFlyToTheCounter) {
    // Gold between the middle of the screen, where the coins take off, and the counter at the top.
    const auto goldOnTheWay = [](const Pixels& pixels) {
        int n = 0;
        for (int y = 120; y < kScreen.y / 2 + 60; ++y) {
            for (int x = 0; x < kScreen.x; ++x) n += IsGold(pixels.At({x, y})) ? 1 : 0;
        }
        return n;
    };
    const int before = goldOnTheWay(Render("map-before-coins"));
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, 4);
    Coins::SetCoins(300);
    MapCanvas::WonCoins = 100;
    map->ReInit();
    // 2.25 s: five coins in the air and the rest waiting to leave, after a whole number of turns, so
    // that they show their faces.
    testsupport::TickFrames(game.Scene(), 120 * 2 + 30);
    const Pixels pixels = Render("map-coins");
    EXPECT_GT(goldOnTheWay(pixels), before + 800) << "ten coins in the air";
}

// A returning player on the last points of a page and past it: the road ahead is there to see.
class ClientMapPage : public GameRenderTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        game.StartReturning(GetParam() - 1);
        game.RunUntilTheLoadingScreenHides();
        map = MapCanvas::Instance();
        ASSERT_NE(map, nullptr);
    }

    MapCanvas* map = nullptr;
};

TEST_P(ClientMapPage, EveryPageShowsItsUpcomingPointsUpTheScreen) {
    const int level = GetParam();
    const Pixels pixels = Render("map-level-" + std::to_string(level));
    ASSERT_EQ(map->battleText->text, std::to_string(level));
    // Four upcoming points, grey, one above the other up to the top bar, numbered on from the
    // current level.
    int ahead = 0;
    float highest = 0.0f;
    for (const auto& point : map->mapPoints) {
        const int number = std::stoi(point->levelText->text);
        if (number <= level) continue;
        const glm::vec2 at = ScreenCentre(point->object());
        if (at.y > kScreen.y - 100.0f) continue;  // under the top bar, out of the road's view
        SCOPED_TRACE("level " + point->levelText->text);
        EXPECT_TRUE(point->stateObjects[MapPoints::kUpcoming]->ActiveSelf());
        const glm::vec3 disc = pixels.At(PixelAt(at + glm::vec2(-25.0f, -25.0f)));
        EXPECT_FALSE(Pixels::IsGreen(disc));
        EXPECT_TRUE(IsGrey(disc) || Pixels::Luma(disc) < 0.6f);
        highest = std::max(highest, at.y);
        ++ahead;
    }
    EXPECT_GE(ahead, 4);
    EXPECT_GT(highest, kScreen.y * 0.75f) << "the road runs up to the top of the screen";
}

INSTANTIATE_TEST_SUITE_P(Levels, ClientMapPage, ::testing::Values(6, 7, 31),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace client
