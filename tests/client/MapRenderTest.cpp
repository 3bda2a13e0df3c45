#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HiddenWindow.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "client/gl/RenderTarget.h"
#include "client/loop/PngWriter.h"
#include "client/platform/Window.h"
#include "client/render/Renderer.h"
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
#include "testsupport/RealGame.h"

namespace client {
namespace {

// The real game at 540x960 for a player returning at stored level 3: the map, then the matchmaking
// screen its play button opens. Drawn off-screen and read back; skipped where no window can open
// (run it under xvfb-run). With MERGEFRONT_MAP_PNG set, each frame is written there with a suffix.
class ClientMapRender : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kScreen{540, 960};

    void SetUp() override {
        std::string error;
        window = OpenHiddenWindow(error);
        if (!window) GTEST_SKIP() << error;
        ASSERT_TRUE(game.Loaded()) << game.Error();
        renderer = std::make_unique<Renderer>(
            std::make_unique<RenderAssets>(FontFiles::Locate(), game.Content().pictures));
        game.Scene().SetScreenSize(kScreen);
        game.StartReturning(3);
        game.RunUntilTheLoadingScreenHides();
        map = MapCanvas::Instance();
        ASSERT_NE(map, nullptr);
    }

    Pixels Render(const char* name) {
        RenderTarget target(kScreen, 4);
        target.Bind();
        renderer->Render(game.Scene(), target.Size());
        std::vector<std::uint8_t> rgba;
        target.ReadPixels(rgba);
        if (const char* path = std::getenv("MERGEFRONT_MAP_PNG"))
            PngWriter::Write(std::string(path) + "-" + name + ".png", target.Size(), rgba);
        return Pixels(target.Size(), std::move(rgba));
    }

    static glm::vec2 ScreenCentre(const engine::SceneObject& object) {
        return engine::UiLayout::ScreenRect(*object.GetComponent<engine::RectTransform>()).Center();
    }
    // The image pixel (top row first) at a screen point.
    static glm::ivec2 Pixel(glm::vec2 screen) {
        return {static_cast<int>(screen.x), kScreen.y - 1 - static_cast<int>(screen.y)};
    }
    glm::vec3 PointColour(const Pixels& pixels, int p, glm::vec2 offset = {0.0f, 0.0f}) const {
        return pixels.At(Pixel(ScreenCentre(map->mapPoints[static_cast<std::size_t>(p)]->object()) + offset));
    }

    void Tap(glm::vec2 at) {
        game.Scene().input().SetPointer(at, true);
        testsupport::TickFrames(game.Scene(), 1);
        game.Scene().input().SetPointer(at, false);
        testsupport::TickFrames(game.Scene(), 1);
    }

    testsupport::RealGame game;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    MapCanvas* map = nullptr;
};

bool IsGold(glm::vec3 c) {
    return c.x > 0.8f && c.y > 0.55f && c.z < 0.4f;
}
bool IsGrey(glm::vec3 c) {
    return std::abs(c.x - c.z) < 0.12f && std::abs(c.x - c.y) < 0.12f;
}

TEST_F(ClientMapRender, TheMapShowsPassedCurrentAndLockedPointsOverTheMeadow) {
    const Pixels pixels = Render("map");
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
    EXPECT_TRUE(Pixels::IsGreen(pixels.At(Pixel(ScreenCentre(play) + glm::vec2(-60.0f, 0.0f)))));
}

TEST_F(ClientMapRender, ThePlayButtonOpensMatchmakingInTheSidesColours) {
    Tap(ScreenCentre(*map->battleText->object().Parent()));
    testsupport::TickFrames(game.Scene(), 120);  // the first stage: the player alone
    ASSERT_TRUE(map->matchmaking->IsOpen());
    const Pixels first = Render("searching");
    EXPECT_LT(Pixels::Luma(first.At({40, 300})), 0.2f) << "the night backdrop";
    EXPECT_TRUE(Pixels::IsPlayerBlue(first.At({300, kScreen.y - 120}))) << "the player's panel";
    testsupport::TickFrames(game.Scene(), 120 * 2);  // past the versus flash
    const Pixels pixels = Render("matchmaking");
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
    const int before = goldOnTheWay(Render("before-coins"));
    PlayerPrefs::SetInt(PrefKeys::CurrentLevel, 4);
    Coins::SetCoins(300);
    MapCanvas::WonCoins = 100;
    map->ReInit();
    testsupport::TickFrames(game.Scene(), 120 * 2 + 24);  // 2.2 s: every coin is up
    const Pixels pixels = Render("coins");
    EXPECT_GT(goldOnTheWay(pixels), before + 800) << "ten coins in the air";
}

}  // namespace
}  // namespace client
