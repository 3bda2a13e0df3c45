/*
 * Runs the character unlock popup in simulated time: Show arms it, fixed clock steps carry it
 * through its delay and its scaling in, and a tap on the continue button closes it and runs the
 * caller's callback. The fixture holds a scene with the authored popup built into it. The last
 * test uses a scene of its own, with a popup that has no button.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/authoring/UnlockPopup.h"
#include "game/ui/CharacterUnlockUI.h"
#include "testsupport/Frames.h"

namespace {

// The authored popup on a portrait screen; the continue button is pressed as a finger would.
class UnlockPopupTest : public ::testing::Test {
protected:
    UnlockPopupTest() { scene.SetScreenSize({540, 960}); }

    void RunFor(float seconds) {
        const float step = scene.clock().FixedStep();
        // Whole steps only, so a wait can run up to about a step longer than asked.
        for (float t = 0.0f; t < seconds; t += step) scene.Tick(step);
    }

    void PressContinue() { testsupport::TapCentre(scene, popup.continueButton->object()); }

    float PanelScale() const { return popup.panel->transform().LocalScale().x; }

    engine::Scene scene;
    // Build needs the scene, so it must stay declared above; both are ready before the constructor
    // body sets the screen size.
    CharacterUnlockUI& popup = UnlockPopup::Build(scene);
};

TEST_F(UnlockPopupTest, IsFoundWhileHiddenAndOpensAfterASecondWithItsTexts) {
    EXPECT_EQ(scene.FindComponent<CharacterUnlockUI>(true), &popup);
    EXPECT_FALSE(popup.IsShowing());
    int calls = 0;
    popup.Show("pikeman_portrait", "pikeman", "100", "10", [&calls] { ++calls; });
    RunFor(0.95f);
    EXPECT_FALSE(popup.IsShowing());
    // The two waits add up to 1.05 s, just past the one-second delay, so the panel is caught while
    // still growing.
    RunFor(0.1f);
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_LT(PanelScale(), 1.0f) << "scales in";
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    EXPECT_EQ(popup.characterImage->sprite, "pikeman_portrait");
    EXPECT_EQ(popup.nameText->text, "pikeman");
    EXPECT_EQ(popup.healthText->text, "100");
    EXPECT_EQ(popup.damgageText->text, "10");
    EXPECT_EQ(calls, 0);
}

TEST_F(UnlockPopupTest, ContinueClosesItAndCallsBackOncePerShowing) {
    int first = 0;
    int second = 0;
    popup.Show("a", "pikeman", "100", "10", [&first] { ++first; });
    RunFor(1.2f);
    PressContinue();
    EXPECT_EQ(first, 1);
    RunFor(0.13f);
    EXPECT_FALSE(popup.IsShowing()) << "closed within 0.12 s";

    popup.Show("b", "bowman", "60", "12", [&second] { ++second; });
    RunFor(1.2f);
    EXPECT_EQ(popup.nameText->text, "bowman");
    PressContinue();
    // Both showings use the same popup, so a handler left over from the first would raise this to
    // 2.
    EXPECT_EQ(first, 1) << "the first showing's handlers went with it";
    EXPECT_EQ(second, 1);
}

TEST_F(UnlockPopupTest, APopupWithoutItsButtonCallsBackAtOnceAndSaysWhy) {
    engine::Scene bare;
    auto& broken = bare.CreateObject("popup").AddComponent<CharacterUnlockUI>();
    engine::LogCapture log;
    int calls = 0;
    broken.Show("a", "pikeman", "100", "10", [&calls] { ++calls; });
    // No tick has run: the callback came from within Show, so a caller waiting for it is not held
    // up.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("continue button"), std::string::npos);
}

}  // namespace
