#include <gtest/gtest.h>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/ui/Text.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// A level under way: the HUD's top bar over the board, which stays in full colour below it.
class ClientHudRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        StartLevel(3, 250);
        testsupport::TickFrames(game.Scene(), 120);  // past the level's opening banners
    }
};

// Light letters (the white numbers with their dark rim) around an element's centre.
int LightAround(const Pixels& pixels, glm::ivec2 c, glm::ivec2 half) {
    return pixels.CountIn(c - half, c + half, [](glm::vec3 p) { return Pixels::Luma(p) > 0.85f; });
}

TEST_F(ClientHudRender, TheTopBarShowsTheWalletTheLevelAndTheMovesOverTheBoard) {
    const Pixels pixels = Render("hud");
    EXPECT_EQ(GlErrors::Drain("after the HUD frame"), 0);
    UIManager& ui = *UIManager::Instance();
    ASSERT_FALSE(ui.coinTexts.empty());
    ASSERT_FALSE(ui.LevelNumberTexts.empty());
    const engine::Text& wallet = *ui.coinTexts.front();
    EXPECT_EQ(wallet.text, "250");
    EXPECT_GT(LightAround(pixels, CentreOf(wallet.object()), {40, 16}), 60) << "the wallet's number";
    EXPECT_GT(LightAround(pixels, CentreOf(ui.LevelNumberTexts.front()->object()), {60, 16}), 80)
        << "the level label";
    EXPECT_GT(LightAround(pixels, CentreOf(ui.playerCount->object()), {30, 14}), 40) << "the moves count";
    // The coin icon beside the wallet is gold; the board in the middle is lit, not dimmed by a panel.
    EXPECT_GT(pixels.CountIn({0, 0}, {kScreen.x / 3, kScreen.y / 12}, IsGold), 150);
    EXPECT_GT(pixels.CountIn({0, kScreen.y / 3}, {kScreen.x, 2 * kScreen.y / 3},
                             [](glm::vec3 p) { return Pixels::Luma(p) > 0.45f; }),
              kScreen.x * kScreen.y / 6);
}

}  // namespace
}  // namespace client
