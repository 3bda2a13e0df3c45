#include <gtest/gtest.h>

#include <string>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/time/Clock.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/level/PowerEffects.h"
#include "game/ui/PowerUI.h"
#include "game/ui/PowerUIPanel.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// A level past every power's unlock: the row of power buttons under the board, a power's info panel
// over the sky while its effect runs, and the unlock panel of a power reached at its level.
class ClientPowerRender : public GameRenderTest {
protected:
    void StartLevel(int storedLevel) {
        game.Scene().random().Seed(5);
        game.Scene().prefs().SetInt("Coins", 40);
        game.StartReturning(storedLevel);
        GridManager* grid = GridManager::Instance();
        grid->Init();
        while (!grid->levelStartFinished) testsupport::TickFrames(game.Scene(), 1);
    }

    PowerUI& Button(std::size_t i) { return *UIManager::Instance()->powerButtons.at(i); }

    static bool Cream(glm::vec3 c) { return c.x > 0.85f && c.x > c.z + 0.1f; }
};

TEST_F(ClientPowerRender, APowersInfoPanelShowsOverTheSkyWithTheBoardInView) {
    if (!Ready()) return;
    StartLevel(13);
    const PowerEffects* effects = game.Scene().FindComponent<PowerEffects>();
    ASSERT_NE(effects, nullptr);
    for (int frame = 0; frame < 3000 && !effects->Ready(PowerEffects::Effect::Redeal); ++frame)
        testsupport::TickFrames(game.Scene(), 1);
    ASSERT_TRUE(effects->Ready(PowerEffects::Effect::Redeal)) << "the player's turn never came";
    PowerUI& shuffle = Button(0);
    testsupport::TapCentre(game.Scene(), shuffle.button->object());
    testsupport::TickFrames(game.Scene(), 30);
    ASSERT_TRUE(shuffle.powerPanel->IsOpen());
    const Pixels pixels = Render("power-info");
    EXPECT_EQ(GlErrors::Drain("after the power info frame"), 0);

    const PowerUIPanel& panel = *shuffle.powerPanel;
    const engine::SceneObject& card = *panel.powerImage->Parent();
    // The card's cream body below its title, and the power's light-blue glyph in the well.
    EXPECT_TRUE(Cream(pixels.At(CentreOf(card, {0.0f, 40.0f}))));
    int glyph = 0;
    const glm::ivec2 icon = CentreOf(*panel.powerImage);
    for (int y = icon.y - 40; y <= icon.y + 40; ++y) {
        for (int x = icon.x - 40; x <= icon.x + 40; ++x) {
            const glm::vec3 c = pixels.At({x, y});
            glyph += c.z > 0.8f && c.x < 0.7f && c.y > 0.6f ? 1 : 0;
        }
    }
    EXPECT_GT(glyph, 300) << "the shuffle glyph is drawn in the well";
    // The world is not dimmed: the board stays in view while the power works on it.
    EXPECT_GT(Pixels::Luma(pixels.At({20, kScreen.y - 20})), 0.4f);
    // The card lies over the sky, above the board's farthest row (the last cell is in it).
    const engine::Camera& camera = *engine::Camera::Main(game.Scene());
    const glm::vec3 farCell = GridManager::Instance()->gridcellList.back()->transform().Position();
    EXPECT_LT(CentreOf(card).y + 60, PixelAt(glm::vec2(camera.WorldToScreenPoint(farCell))).y - 25);
}

TEST_F(ClientPowerRender, AnUnlockPanelAnnouncesThePowerOverTheDimmedWorld) {
    if (!Ready()) return;
    StartLevel(11);
    testsupport::TickFrames(game.Scene(), 120);
    PowerUI& lightning = Button(2);
    ASSERT_TRUE(lightning.UnlockPanelOpen());
    const Pixels pixels = Render("power-unlock");
    EXPECT_EQ(GlErrors::Drain("after the power unlock frame"), 0);
    EXPECT_LT(Pixels::Luma(pixels.At({20, kScreen.y - 20})), 0.35f) << "the world is dimmed";
    EXPECT_TRUE(Cream(pixels.At(CentreOf(*lightning.Container, {0.0f, -20.0f}))));
    EXPECT_TRUE(Pixels::IsGreen(pixels.At(CentreOf(lightning.claimButton->object(), {0.0f, 20.0f}))));
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST_F(ClientPowerRender, TheRowShowsAPriceALockAndTheLevelThatUnlocks) {
    if (!Ready()) return;
    game.Scene().prefs().SetInt("Shuffle", 0);
    StartLevel(6);
    const Pixels pixels = Render("power-row");
    PowerUI& shuffle = Button(0);
    ASSERT_TRUE(shuffle.PowerBuyParent->ActiveSelf());
    EXPECT_FLOAT_EQ(shuffle.canvasGroup->alpha, PowerUI::kDimmed) << "40 coins do not pay 100";
    EXPECT_EQ(Button(1).powerunlockLevelText->text, "Lvl 9");
}

}  // namespace
}  // namespace client
