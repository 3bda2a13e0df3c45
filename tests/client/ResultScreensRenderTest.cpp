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
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/level/GridManager.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace client {
namespace {

using Quillsend::FakeLeaderboard::Leaderboard;

// The real game at 540x960 over a level: the win screen with its counters running, the fail screen
// with its buttons in, and the leaderboard on its own; drawn off-screen and read back. Skipped where
// no window can open (run it under xvfb-run). With MERGEFRONT_RESULTS_PNG set to a folder, each frame
// is also written there (win.png, fail.png, leaderboard.png) to be looked at.
class ClientResultScreensRender : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kScreen{540, 960};

    void SetUp() override {
        std::string error;
        window = OpenHiddenWindow(error);
        if (!window) GTEST_SKIP() << error;
        ASSERT_TRUE(game.Loaded()) << game.Error();
        renderer = std::make_unique<Renderer>(
            std::make_unique<RenderAssets>(FontFiles::Locate(), game.Content().pictures));
        game.Scene().prefs().SetInt("Coins", 250);
        game.StartReturning(3);
        game.Scene().SetScreenSize(kScreen);
        grid = GridManager::Instance();
        screens = ResultScreens::Instance();
        grid->Init();
        while (!grid->levelStartFinished) testsupport::TickFrames(game.Scene(), 1);
    }

    void RunFor(float seconds) {
        const float end = game.Scene().clock().Time() + seconds;
        while (game.Scene().clock().Time() < end) testsupport::TickFrames(game.Scene(), 1);
    }

    void RunUntilTheScreenOpens() {
        while (!screens->Showing()) testsupport::TickFrames(game.Scene(), 1);
    }

    Pixels Render(const char* name) {
        RenderTarget target(kScreen, 4);
        target.Bind();
        renderer->Render(game.Scene(), target.Size());
        std::vector<std::uint8_t> rgba;
        target.ReadPixels(rgba);
        if (const char* dir = std::getenv("MERGEFRONT_RESULTS_PNG"))
            PngWriter::Write(std::string(dir) + "/" + name, target.Size(), rgba);
        return Pixels(target.Size(), std::move(rgba));
    }

    // The screen pixel (top row first) at the centre of a UI element.
    static glm::ivec2 CentreOf(const engine::SceneObject& object, glm::vec2 offset = glm::vec2(0.0f)) {
        const glm::vec2 at =
            engine::UiLayout::ScreenRect(*object.GetComponent<engine::RectTransform>()).Center() + offset;
        return {static_cast<int>(at.x), kScreen.y - 1 - static_cast<int>(at.y)};
    }

    // Pixels around the centre of object for which test holds.
    template <class Test>
    static int CountAround(const Pixels& pixels, const engine::SceneObject& object, int half, Test test) {
        const glm::ivec2 c = CentreOf(object);
        int n = 0;
        for (int y = c.y - half; y <= c.y + half; ++y) {
            for (int x = c.x - half; x <= c.x + half; ++x) n += test(pixels.At({x, y})) ? 1 : 0;
        }
        return n;
    }

    static bool Gold(glm::vec3 c) { return c.x > 0.8f && c.y > 0.55f && c.z < 0.35f; }

    testsupport::RealGame game;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    GridManager* grid = nullptr;
    ResultScreens* screens = nullptr;
};

TEST_F(ClientResultScreensRender, TheWinScreenCountsTheCoinsOverTheLeaderboard) {
    grid->LevelComplete();
    RunUntilTheScreenOpens();
    RunFor(2.3f);
    const Pixels pixels = Render("win.png");
    EXPECT_EQ(GlErrors::Drain("after the win frame"), 0);
    Leaderboard* board = Leaderboard::Instance();
    ASSERT_TRUE(board->CurrentPopup()->IsShowing());
    // The world behind the popup is dimmed.
    EXPECT_LT(Pixels::Luma(pixels.At({20, kScreen.y - 20})), 0.35f);
    // The green next button, the gold coins of the wallet and of the reward row.
    EXPECT_TRUE(Pixels::IsGreen(pixels.At(CentreOf(*screens->nextButton, {0.0f, 20.0f}))));
    EXPECT_GT(CountAround(pixels, *screens->coinImage, 20, Gold), 200);
    EXPECT_GT(CountAround(pixels, *screens->coinStartPosition, 20, Gold), 200);
    // Coins are in flight between the reward row and the wallet, drawn gold where they are.
    ASSERT_GT(screens->coinLayer->ChildCount(), 0u);
    EXPECT_GT(CountAround(pixels, screens->coinLayer->Child(0), 12, Gold), 40);
    // The reward row's "+" number is drawn in gold letters.
    EXPECT_GT(CountAround(pixels, screens->rewardedCoinText->object(), 30, Gold), 100);
}

TEST_F(ClientResultScreensRender, TheFailScreenOffersTheContinueOnGreenAndTheRetryPlain) {
    grid->Levelfail();
    RunUntilTheScreenOpens();
    RunFor(2.2f);
    const Pixels pixels = Render("fail.png");
    EXPECT_EQ(GlErrors::Drain("after the fail frame"), 0);
    ASSERT_TRUE(UIManager::Instance()->LevelFailPanel->ActiveSelf());
    EXPECT_LT(Pixels::Luma(pixels.At({20, kScreen.y - 20})), 0.35f);
    EXPECT_TRUE(Pixels::IsGreen(pixels.At(CentreOf(screens->buyMoveButton->object(), {-130.0f, -5.0f}))));
    const glm::vec3 retry = pixels.At(CentreOf(screens->retryButton->object(), {0.0f, 20.0f}));
    EXPECT_GT(retry.z, retry.x + 0.2f) << "a plain blue button";
    EXPECT_FALSE(Pixels::IsGreen(retry));
}

TEST_F(ClientResultScreensRender, TheLeaderboardShowsThePlayersRowInItsNewPlace) {
    Leaderboard* board = Leaderboard::Instance();
    board->Show(120, 115, {});
    RunFor(2.0f);
    const Pixels pixels = Render("leaderboard.png");
    EXPECT_EQ(GlErrors::Drain("after the leaderboard frame"), 0);
    auto* popup = board->CurrentPopup();
    ASSERT_TRUE(popup->IsShowing());
    // Row 2 is the player's: its content is back, with the place in yellow on the row's dark band.
    const auto& row = popup->allLeaders[2];
    ASSERT_TRUE(row->content->ActiveInHierarchy());
    const auto yellow = [](glm::vec3 c) { return c.x > 0.8f && c.y > 0.8f && c.z < 0.3f; };
    EXPECT_GT(CountAround(pixels, row->placeCounter->object(), 14, yellow), 20);
    EXPECT_EQ(row->placeCounter->GetCount(), 115);
}

}  // namespace
}  // namespace client
