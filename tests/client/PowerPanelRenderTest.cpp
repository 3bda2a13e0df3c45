#include <gtest/gtest.h>

#include <string>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/ai/AI.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/content/GameContent.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/level/PowerEffects.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSystem.h"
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

// Where a power button, its uses badge or its price tag lies on the screen.
bool OnThePowerRow(glm::vec2 screen) {
    for (const auto& power : UIManager::Instance()->powerButtons) {
        for (const engine::SceneObject* part :
             {&power->button->object(), power->PowerCountParent.Get(), power->PowerBuyParent.Get()}) {
            if (part && part->ActiveInHierarchy() &&
                engine::UiLayout::ScreenRect(*part->GetComponent<engine::RectTransform>()).Contains(screen))
                return true;
        }
    }
    return false;
}

TEST_F(ClientPowerRender, TheOpponentsIncomingPieceIsDrawnOverThePowerRow) {
    if (!Ready()) return;
    StartLevel(13);
    AI& opponent = *AI::Instance();
    // Wide enough to cross the middle button and its badge on its way in.
    opponent.spawnableBlockSystem = {
        &game.Content().TemplateNamed(std::string(GameContent::kPiecePrefix) + "line3_h")};
    // A player's drop first, when the level opens on the player's turn.
    BotDriver player(Bot::Named("greedy"));
    for (int frame = 0; frame < 6000 && !opponent.spawnedBlockedSystem; ++frame) {
        player.Act(game.Scene());
        testsupport::TickFrames(game.Scene(), 1);
        player.Observe(game.Scene());
    }
    ASSERT_TRUE(opponent.spawnedBlockedSystem) << "the opponent's turn never came";
    testsupport::TickFrames(game.Scene(), 2);
    const Pixels pixels = Render("power-row-incoming-piece");

    const engine::Camera& camera = *engine::Camera::Main(game.Scene());
    int crossing = 0;
    for (const auto& block : opponent.spawnedBlockedSystem->blocks) {
        const glm::vec2 screen(camera.WorldToScreenPoint(block->transform().Position()));
        if (!OnThePowerRow(screen)) continue;
        ++crossing;
        const glm::ivec2 at = PixelAt(screen);
        EXPECT_GT(pixels.CountIn(at - glm::ivec2(10), at + glm::ivec2(10), Pixels::IsOpponentRed), 150)
            << "the block at " << at.x << "," << at.y << " shows over the row";
    }
    EXPECT_GT(crossing, 0) << "the piece comes in across the power row";

    // Landed, its blocks and units take the world's depth among the board's.
    for (int frame = 0; frame < 1200 && opponent.lastTurn.drop == 0.0f; ++frame)
        testsupport::TickFrames(game.Scene(), 1);
    ASSERT_GT(opponent.lastTurn.drop, 0.0f) << "the opponent never dropped";
    std::vector<engine::MeshRenderer*> models;
    for (const auto& block : GridManager::Instance()->blockList) {
        if (block) block->object().GetComponentsInChildren(models, true);
    }
    ASSERT_FALSE(models.empty());
    for (const engine::MeshRenderer* model : models) EXPECT_FALSE(model->overCanvasOrder) << model->mesh;
}

}  // namespace
}  // namespace client
