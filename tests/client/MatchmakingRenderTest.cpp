/*
 * Taps a returning player from the map into matchmaking, then checks rendered pixels at two
 * moments of that screen. The fixture stores a unit level before the game starts and reads the
 * clock once the screen is open. RunTo counts from that reading, so the tests give their moments
 * in seconds after opening.
 */
#include <gtest/gtest.h>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Clock.h"
#include "game/core/PrefKeys.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MatchmakingCardUI.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/units/CharacterData.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// The matchmaking screen a returning player's PLAY opens: the search, then both sides' cards.
class ClientMatchmakingRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        // The first type at its highest level: the widest number a card shows.
        const CharacterData& first = *game.Content().roster[0];
        // The level stored is the number of upgradeData entries, and the cards test expects it to
        // read "10", so a change in that count changes the expected text.
        game.Scene().prefs().SetInt(PrefKeys::UnitLevel(first.c_name),
                                    static_cast<int>(first.upgradeData.size()));
        game.StartReturning(3);
        game.RunUntilTheLoadingScreenHides();
        MapCanvas* map = MapCanvas::Instance();
        screen = map->matchmaking.Get();
        testsupport::TapCentre(game.Scene(), *map->BattleButton());
        while (!screen->IsOpen()) testsupport::TickFrames(game.Scene(), 1);
        opened = game.Scene().clock().Time();
    }

    // Stops at the first frame at or past the mark; a mark already passed runs no frame.
    void RunTo(float seconds) {
        while (game.Scene().clock().Time() - opened < seconds) testsupport::TickFrames(game.Scene(), 1);
    }

    MatchmakingScreen* screen = nullptr;
    float opened = 0.0f;
};

TEST_F(ClientMatchmakingRender, TheSearchShowsGoldDotsUnderItsTitle) {
    RunTo(1.0f);
    const Pixels pixels = Render("matchmaking-searching");
    EXPECT_EQ(GlErrors::Drain("after the searching frame"), 0);
    for (const auto& dot : screen->searchingDots) {
        const glm::ivec2 c = CentreOf(dot->object());
        // The window leaves out its far edges, so it holds 12 x 12 = 144 pixels, of which more
        // than 100 must be gold.
        EXPECT_GT(pixels.CountIn(c - glm::ivec2(6), c + glm::ivec2(6), IsGold), 100);
    }
}

// Each card says its number is the type's level: dark lettering on the card beside the number.
TEST_F(ClientMatchmakingRender, TheCardsCaptionTheirNumbersAsLevels) {
    RunTo(3.0f);
    const Pixels pixels = Render("matchmaking-cards");
    EXPECT_EQ(GlErrors::Drain("after the cards frame"), 0);
    const MatchmakingCardUI& card = *screen->playerCharacteerCards[0];
    ASSERT_EQ(card.characterLevelNum->text, "10");
    const engine::SceneObject& caption = *card.object().FindChild("LevelCaption");
    const glm::ivec2 c = CentreOf(caption);
    // The lettering is thin: of the window's 24 x 12 = 288 pixels, 11 dark ones are enough.
    EXPECT_GT(pixels.CountIn(c - glm::ivec2(12, 6), c + glm::ivec2(12, 6),
                             [](glm::vec3 p) { return Pixels::Luma(p) < 0.35f; }),
              10);
}

}  // namespace
}  // namespace client
