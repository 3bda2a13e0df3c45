#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/ui/Text.h"
#include "game/ui/NewFeature.h"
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

// Level 10, two levels before the next power: the strip under the wallet shows the way to it.
class ClientFeatureRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        StartLevel(9, 250);
        testsupport::TickFrames(game.Scene(), 120);  // past the banners and the bar's fill
    }
};

// Its numbers stand apart, it says what it counts to, and the castle's flag behind it does not
// show through.
TEST_F(ClientFeatureRender, TheFeatureStripReadsAsTheRoadToTheNextPower) {
    const Pixels pixels = Render("hud-feature-level-10");
    const NewFeature& feature = *UIManager::Instance()->newFeature;
    ASSERT_TRUE(feature.object().ActiveInHierarchy());
    const std::vector<std::string> levels{"9", "10", "11"};
    for (std::size_t k = 0; k < levels.size(); ++k) EXPECT_EQ(feature.levelTexts[k]->text, levels[k]);
    EXPECT_EQ(feature.unlockLevelText->text, "12");
    EXPECT_EQ(feature.featureImage->sprite, "power_smite") << "the power that level 12 unlocks";
    const engine::SceneObject* caption = feature.object().FindChild("FeatureCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<engine::Text>()->text, "NEXT POWER");
    const glm::ivec2 at = CentreOf(*caption);
    EXPECT_GT(pixels.CountIn(at - glm::ivec2(50, 8), at + glm::ivec2(50, 8), IsGold), 20)
        << "the gold caption";

    // Between two neighbouring numbers a clear column of the strip's own colour.
    const auto clear = [&](glm::ivec2 at) {
        for (int dy = -9; dy <= 9; ++dy) {
            if (Pixels::Luma(pixels.At(at + glm::ivec2(0, dy))) > 0.5f) return false;
        }
        return true;
    };
    std::vector<const engine::SceneObject*> numbers;
    for (const auto& label : feature.levelTexts) numbers.push_back(&label->object());
    numbers.push_back(&feature.unlockLevelText->object());
    for (std::size_t k = 0; k + 1 < numbers.size(); ++k) {
        SCOPED_TRACE("after number " + std::to_string(k));
        const glm::ivec2 number = CentreOf(*numbers[k]);
        EXPECT_GT(pixels.CountIn(number - glm::ivec2(9, 10), number + glm::ivec2(9, 10),
                                 [](glm::vec3 c) { return Pixels::Luma(c) > 0.6f; }),
                  12)
            << "a number is drawn";
        const glm::ivec2 left = CentreOf(*numbers[k]);
        const glm::ivec2 right = CentreOf(*numbers[k + 1]);
        bool gap = false;
        for (int x = left.x + 4; x < right.x - 4 && !gap; ++x) gap = clear({x, left.y});
        EXPECT_TRUE(gap) << "the numbers run into each other";
    }
    // The strip is opaque: its face is its own colour over the flag as well as over the sky.
    const glm::vec3 face = pixels.At(CentreOf(feature.object(), {60.0f, 40.0f}));
    EXPECT_NEAR(face.x, 0.09f, 0.03f);
    EXPECT_NEAR(face.y, 0.11f, 0.03f);
    EXPECT_NEAR(face.z, 0.2f, 0.03f);
}

}  // namespace
}  // namespace client
