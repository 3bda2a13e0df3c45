#include <gtest/gtest.h>

#include <string>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/ui/CharacterCard.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/UpgradePanel.h"
#include "game/units/CharacterData.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// A returning player with coins for a few upgrades opens the panel from the map's button.
class ClientUpgradeRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        game.StartReturning(4);
        game.RunUntilTheLoadingScreenHides();
        Coins::SetCoins(1000);
        // The lancer was merged into once; the bowman and up are still locked.
        PlayerPrefs::SetInt(PrefKeys::UnitLock("Lancer"), 1);
        map = MapCanvas::Instance();
        ASSERT_NE(map, nullptr);
        testsupport::TapCentre(game.Scene(), map->upgradeButton->object());
        // Open, and the stats have counted to their values.
        testsupport::TickFrames(game.Scene(), 180);
        panel = map->upgradePanel.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsOpen());
    }

    CharacterCard& Card(std::size_t i) { return *panel->characterUpradeCards[i]; }

    MapCanvas* map = nullptr;
    UpgradePanel* panel = nullptr;
};

TEST_F(ClientUpgradeRender, TheOpenPanelShowsRenderedPortraitsPricesAndLocks) {
    const Pixels pixels = Render("upgrade-panel");
    EXPECT_EQ(GlErrors::Drain("after the upgrade panel frame"), 0);
    EXPECT_EQ(renderer->PortraitsRendered(), 3u)
        << "one per model in view (the brawler and the knight share one), rendered once";
    // The brawler's portrait is the blue unit model, not a flat placeholder: many colours, some blue.
    const engine::SceneObject& portrait = Card(0).characterImage->object();
    const glm::ivec2 at = CentreOf(portrait);
    int blue = 0;
    for (int dy = -40; dy <= 40; ++dy) {
        for (int dx = -30; dx <= 30; ++dx)
            blue += Pixels::IsPlayerBlue(pixels.At(at + glm::ivec2(dx, dy))) ? 1 : 0;
    }
    EXPECT_GT(blue, 60) << "the figure's blue tunic";
    // An affordable card's button is green; a locked card lies under a dark shade.
    EXPECT_TRUE(Pixels::IsGreen(pixels.At(CentreOf(Card(0).upgradeButton->object(), {-40.0f, 0.0f}))));
    EXPECT_LT(Pixels::Luma(pixels.At(CentreOf(Card(2).characterImage->object(), {-50.0f, -55.0f}))), 0.45f)
        << "the bowman's portrait is locked away under a dark shade";

    // Opening it again renders nothing new.
    panel->Hide();
    testsupport::TickFrames(game.Scene(), 60);
    panel->Show();
    testsupport::TickFrames(game.Scene(), 60);
    Render("upgrade-panel-again");
    EXPECT_EQ(renderer->PortraitsRendered(), 3u);
}

// The stats row of a card, in image pixels: the middle column's width, a stat label's height.
struct Band {
    glm::ivec2 from;
    glm::ivec2 to;
};

TEST_F(ClientUpgradeRender, ALockedCardKeepsItsStatsClearAndSaysWhoseTheyAre) {
    // The bowman is locked, the brawler open; both show their next level's stats under a caption.
    const Pixels pixels = Render("upgrade-locked-card");
    const auto band = [&](std::size_t i) {
        const glm::ivec2 centre = CentreOf(Card(i).healthText->object());
        const glm::ivec2 middle = CentreOf(Card(i).object());
        return Band{{middle.x - 88, centre.y - 12}, {middle.x + 88, centre.y + 12}};
    };
    const auto white = [](glm::vec3 c) { return c.x > 0.97f && c.y > 0.97f && c.z > 0.97f; };
    const auto face = [](glm::vec3 c) { return Pixels::Luma(c) > 0.85f; };
    for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
        SCOPED_TRACE(Card(i).data->c_name);
        const CharacterData& type = *Card(i).data;
        EXPECT_EQ(Card(i).lockObject->ActiveSelf(), i == 2);
        EXPECT_EQ(Card(i).statsCaption->text, CharacterCard::kNextLevelCaption);
        EXPECT_EQ(Card(i).healthText->text, std::to_string(type.upgradeData[1].upgradeHealth));
        EXPECT_EQ(Card(i).damageText->text, std::to_string(type.upgradeData[1].upgradeDamage));
        const Band row = band(i);
        const int area = (row.to.x - row.from.x) * (row.to.y - row.from.y);
        EXPECT_EQ(pixels.CountIn(row.from, row.to, white), 0) << "no light lettering over the digits";
        EXPECT_GT(pixels.CountIn(row.from, row.to, face), area / 2)
            << "the row lies on the card's light face";
    }
}

TEST_F(ClientUpgradeRender, APurchaseBurstsGoldOverThePortraitAndShowsTheNewKit) {
    const engine::SceneObject& portrait = Card(0).characterImage->object();
    const auto goldAround = [&](const Pixels& pixels) {
        const glm::ivec2 at = CentreOf(portrait);
        return pixels.CountIn(at - glm::ivec2(80), at + glm::ivec2(80),
                              [](glm::vec3 c) { return c.x > 0.85f && c.y > 0.6f && c.z < 0.35f; });
    };
    const int before = goldAround(Render("upgrade-before-purchase"));
    testsupport::TapCentre(game.Scene(), Card(0).upgradeButton->object());
    testsupport::TickFrames(game.Scene(), 36 + 12);  // bought at 0.2 s, burst 0.1 s in
    const Pixels pixels = Render("upgrade-purchase");
    EXPECT_EQ(Coins::GetCoin(), 700);
    EXPECT_GT(goldAround(pixels), before + 200) << "the burst over the portrait";
    EXPECT_EQ(renderer->PortraitsRendered(), 4u) << "the brawler's level 2 model, once";
}

}  // namespace
}  // namespace client
