#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/level/GridManager.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "testsupport/FlyingCoins.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

using Quillsend::FakeLeaderboard::Leaderboard;

// Over a level: the win screen with its counters running, the fail screen with its buttons in, and the
// leaderboard on its own.
class ClientResultScreensRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        StartLevel(3, 250);
        grid = GridManager::Instance();
        screens = ResultScreens::Instance();
    }

    void RunFor(float seconds) { testsupport::RunFor(game.Scene(), seconds); }

    void RunUntilTheScreenOpens() {
        while (!screens->Showing()) testsupport::TickFrames(game.Scene(), 1);
    }

    // Pixels around the centre of object, or around a pixel, for which test holds.
    template <class Test>
    static int CountAround(const Pixels& pixels, const engine::SceneObject& object, int half, Test test) {
        return CountAround(pixels, CentreOf(object), half, test);
    }
    template <class Test>
    static int CountAround(const Pixels& pixels, glm::ivec2 c, int half, Test test) {
        int n = 0;
        for (int y = c.y - half; y <= c.y + half; ++y) {
            for (int x = c.x - half; x <= c.x + half; ++x) n += test(pixels.At({x, y})) ? 1 : 0;
        }
        return n;
    }

    GridManager* grid = nullptr;
    ResultScreens* screens = nullptr;
};

TEST_F(ClientResultScreensRender, TheWinScreenCountsTheCoinsOverTheLeaderboard) {
    grid->LevelComplete();
    RunUntilTheScreenOpens();
    RunFor(2.3f);
    const Pixels pixels = Render("win");
    EXPECT_EQ(GlErrors::Drain("after the win frame"), 0);
    Leaderboard* board = Leaderboard::Instance();
    ASSERT_TRUE(board->CurrentPopup()->IsShowing());
    // The world behind the popup is dimmed.
    EXPECT_LT(Pixels::Luma(pixels.At({20, kScreen.y - 20})), 0.35f);
    // The green next button, the gold coins of the wallet and of the reward row.
    EXPECT_TRUE(Pixels::IsGreen(pixels.At(CentreOf(*screens->nextButton, {0.0f, 20.0f}))));
    EXPECT_GT(CountAround(pixels, *screens->coinImage, 20, IsGold), 200);
    EXPECT_GT(CountAround(pixels, *screens->coinStartPosition, 20, IsGold), 200);
    // Coins are in flight between the reward row and the wallet, over the screens, drawn gold where
    // they are.
    const std::vector<glm::vec2> coins = testsupport::FlyingCoinsOnScreen(game.Scene());
    ASSERT_GE(coins.size(), 3u);
    int gold = 0;
    for (glm::vec2 coin : coins) gold += CountAround(pixels, PixelAt(coin), 8, IsGold);
    EXPECT_GT(gold, 40 * static_cast<int>(coins.size()));
    // The reward row's "+" number is drawn in gold letters.
    EXPECT_GT(CountAround(pixels, screens->rewardedCoinText->object(), 30, IsGold), 100);
}

// Every win of a session, not only the first: leaving a win closes its screen, and the next one must
// open it again with its reward row, its wallet and the coin icon the coins fly to, under the title.
TEST_F(ClientResultScreensRender, EveryWinOfASessionShowsItsRewardRowWalletAndTitle) {
    Leaderboard* board = Leaderboard::Instance();
    auto* popup = board->CurrentPopup();
    const engine::SceneObject* title = popup->completePanel->FindChild("LeaderboardCompleteTitle");
    ASSERT_NE(title, nullptr);
    const auto light = [](glm::vec3 c) { return Pixels::Luma(c) > 0.85f; };
    // Where the first win drew them; a later one collapsed to scale 0 would draw them in one point.
    std::vector<glm::ivec2> firstPlaces;
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        grid->LevelComplete();
        RunUntilTheScreenOpens();
        RunFor(2.3f);
        const Pixels pixels = Render("win" + std::to_string(win));
        EXPECT_EQ(GlErrors::Drain("after a win frame"), 0);
        ASSERT_TRUE(popup->IsShowing());
        const std::vector<glm::ivec2> places = {
            CentreOf(*screens->coinImage), CentreOf(screens->coinText->object()),
            CentreOf(*screens->coinStartPosition), CentreOf(screens->rewardedCoinText->object())};
        if (firstPlaces.empty()) firstPlaces = places;
        for (std::size_t i = 0; i < places.size(); ++i) {
            // The coin landings punch the wallet by a few pixels.
            EXPECT_LE(glm::distance(glm::vec2(places[i]), glm::vec2(firstPlaces[i])), 6.0f)
                << "the win's content at its full size (element " << i << ")";
        }
        EXPECT_GT(CountAround(pixels, places[0], 20, IsGold), 200) << "the wallet's coin icon";
        EXPECT_GT(CountAround(pixels, places[1], 20, light), 40) << "the wallet's count";
        EXPECT_GT(CountAround(pixels, places[2], 20, IsGold), 200) << "the reward row's coin";
        EXPECT_GT(CountAround(pixels, places[3], 30, IsGold), 100) << "its \"+N\"";
        EXPECT_TRUE(title->ActiveInHierarchy());
        EXPECT_GT(CountAround(pixels, *title, 30, IsGold), 150) << "the win's title";

        // NEXT, the map, and its play button into the next level, as a player goes on.
        testsupport::TapCentre(game.Scene(), popup->nextButton->object());
        for (int frame = 0; frame < 600 && grid->LevelObject; ++frame)
            testsupport::TickFrames(game.Scene(), 1);
        ASSERT_FALSE(grid->LevelObject) << "NEXT left the level";
        ASSERT_TRUE(game.EnterLevelFromTheMap());
        game.ClaimNewPowers();
    }
}

TEST_F(ClientResultScreensRender, TheFailScreenOffersTheContinueOnGreenAndTheRetryPlain) {
    grid->Levelfail();
    RunUntilTheScreenOpens();
    RunFor(2.2f);
    const Pixels pixels = Render("fail");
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
    const Pixels pixels = Render("leaderboard");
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
