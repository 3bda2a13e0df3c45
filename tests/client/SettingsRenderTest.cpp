#include <gtest/gtest.h>

#include "GameRenderTest.h"
#include "Pixels.h"
#include "client/gl/GlErrors.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/audio/GameSettings.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/ui/UIManager.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

// The settings popup opened from the HUD over a level, the sound stored off.
class ClientSettingsRender : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        if (!Ready()) return;
        PlayerPrefs::SetInt(PrefKeys::Sound, 1);
        game.StartReturning(3);
        ASSERT_TRUE(game.EnterLevelFromTheMap());
        settings = game.Scene().FindComponent<GameSettings>(true);
        ASSERT_NE(settings, nullptr);
    }

    void RunFor(float seconds) { testsupport::RunFor(game.Scene(), seconds); }

    static bool White(glm::vec3 c) { return c.x > 0.85f && c.y > 0.85f && c.z > 0.85f; }
    // The off icons' muted grey-blue, lit on the switch's dark face.
    static bool Muted(glm::vec3 c) { return c.z > 0.45f && c.z < 0.8f && c.x > 0.35f && c.x < c.z; }

    template <class Test>
    static int CountAround(const Pixels& pixels, const engine::SceneObject& object, int half, Test test) {
        const glm::ivec2 c = CentreOf(object);
        return pixels.CountIn(c - half, c + half + 1, test);
    }

    GameSettings* settings = nullptr;
};

TEST_F(ClientSettingsRender, TheOpenPanelShowsEachSwitchAsStoredOverTheDimmedLevel) {
    const Pixels closed = Render("settings_closed");
    const glm::vec3 hudButton =
        closed.At(CentreOf(UIManager::Instance()->settingsButton->object(), {0.0f, -25.0f}));
    testsupport::TapCentre(game.Scene(), UIManager::Instance()->settingsButton->object());
    RunFor(0.6f);
    ASSERT_TRUE(settings->Isopen);
    const Pixels pixels = Render("settings");
    EXPECT_EQ(GlErrors::Drain("after the settings frame"), 0);
    // The world behind the popup is dimmed, the HUD's button with it.
    EXPECT_LT(Pixels::Luma(pixels.At({20, kScreen.y - 20})), 0.35f);
    EXPECT_LT(
        Pixels::Luma(pixels.At(CentreOf(UIManager::Instance()->settingsButton->object(), {0.0f, -25.0f}))),
        Pixels::Luma(hudButton));
    // The card's cream body between the title and the switches.
    const glm::vec3 card = pixels.At(CentreOf(*settings->mainPanel, {0.0f, 140.0f}));
    EXPECT_GT(card.x, 0.85f);
    EXPECT_GT(card.x, card.z + 0.08f) << "warm cream, not white";
    // Music and vibration on: white glyphs; sound stored off: its muted glyph, no white.
    EXPECT_GT(CountAround(pixels, settings->musicImage->object(), 25, White), 60);
    EXPECT_GT(CountAround(pixels, settings->hapticImage->object(), 25, White), 60);
    EXPECT_EQ(CountAround(pixels, settings->soundImage->object(), 25, White), 0);
    EXPECT_GT(CountAround(pixels, settings->soundImage->object(), 25, Muted), 60);
    // The restart button in play: the plain blue face.
    const glm::vec3 restart = pixels.At(CentreOf(settings->reloadButton->object(), {100.0f, 25.0f}));
    EXPECT_GT(restart.z, restart.x + 0.2f) << "a plain blue button";
}

TEST_F(ClientSettingsRender, RestartAsksOnTheCardWithAPlainCancelAndARedConfirm) {
    testsupport::TapCentre(game.Scene(), UIManager::Instance()->settingsButton->object());
    RunFor(0.6f);
    ASSERT_TRUE(settings->Isopen);
    testsupport::TapCentre(game.Scene(), settings->reloadButton->object());
    RunFor(0.3f);
    ASSERT_TRUE(settings->RestartAsked());
    const Pixels pixels = Render("settings_restart_question");
    EXPECT_EQ(GlErrors::Drain("after the question frame"), 0);
    const glm::vec3 cancel = pixels.At(CentreOf(settings->cancelRestartButton->object(), {70.0f, 20.0f}));
    EXPECT_GT(cancel.z, cancel.x + 0.2f) << "a plain blue button backs out";
    const glm::vec3 confirm = pixels.At(CentreOf(settings->confirmRestartButton->object(), {70.0f, 20.0f}));
    EXPECT_GT(confirm.x, confirm.z + 0.3f) << "the red one restarts";
    // The question in dark ink on the cream card, over the answers.
    const auto ink = [](glm::vec3 c) { return Pixels::Luma(c) < 0.3f; };
    const engine::SceneObject* question = settings->restartConfirm->FindChild("RestartQuestionText");
    ASSERT_NE(question, nullptr);
    EXPECT_GT(CountAround(pixels, *question, 14, ink), 40);
}

}  // namespace
}  // namespace client
