/*
 * Checks what UiKit builds on a 540 by 960 screen: a button's height, the moment a tap takes
 * effect, and the size and rim of labels. Tests build widgets under one shared screen object and
 * tap a button at its centre. An animated button reports through its completeAction, a plain one
 * through its click listener.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/authoring/ui/UiKit.h"
#include "testsupport/Frames.h"

namespace {

class UiKitTest : public ::testing::Test {
protected:
    UiKitTest() { scene.SetScreenSize({540, 960}); }

    void Tap(const engine::Button& button) { testsupport::TapCentre(scene, button.object()); }

    engine::Scene scene;
    // Built from scene, so it has to stay declared below it: members are initialised in order, and
    // the constructor sets the screen size after both.
    engine::SceneObject& screen = UiKit::Screen(scene, "Screen", 0);
};

TEST_F(UiKitTest, AButtonIsChunkyAndActsAfterItsPunch) {
    const UiKit::ButtonRefs play =
        UiKit::Button(screen, "Play", {{0.0f, 0.0f}, {500.0f, 90.0f}}, UiTheme::kGo, "PLAY");
    EXPECT_GE(
        engine::UiLayout::ScreenRect(*play.button->object().GetComponent<engine::RectTransform>()).Size().y,
        UiTheme::kMinButtonHeight * 0.5f)
        << "never thinner than the theme's minimum (at half scale on this screen)";
    ASSERT_TRUE(play.animation);
    int presses = 0;
    play.animation->completeAction = [&presses] { ++presses; };
    testsupport::TickFrames(scene, 1);
    Tap(*play.button);
    EXPECT_EQ(presses, 0) << "the punch plays first";
    // The wait adds the button's own delay to the punch time, with 0.05 s to spare because time
    // moves in whole frames.
    const float until = scene.clock().Time() + ButtonAnimation::kPunchTime + play.animation->delay + 0.05f;
    while (scene.clock().Time() < until) testsupport::TickFrames(scene, 1);
    EXPECT_EQ(presses, 1);

    const UiKit::ButtonRefs plain = UiKit::Button(screen, "Plain", {{0.0f, 400.0f}, UiTheme::kPrimaryButton},
                                                  UiTheme::kPlain, "OK", UiKit::Pressing::Plain);
    EXPECT_FALSE(plain.animation);
    int clicks = 0;
    plain.button->AddListener([&clicks] { ++clicks; });
    Tap(*plain.button);
    EXPECT_EQ(clicks, 1) << "a plain button clicks at once";
}

TEST_F(UiKitTest, EveryTextRoleReadsOnAPhoneAndDisplayTextHasARim) {
    using Role = UiKit::TextRole;
    for (Role role : {Role::Title, Role::Number, Role::Button, Role::Body}) {
        const engine::Ref<engine::Text> label = UiKit::Label(screen, "Label", {}, role, "42");
        EXPECT_GE(label->fontSize, UiTheme::kSmallestText);
        EXPECT_GE(label->object().GetComponent<engine::RectTransform>()->sizeDelta.y, label->fontSize)
            << "a place without height gets the line's";
        // Body text is held to the size checks alone; weight and rim are asked of the other three
        // roles.
        if (role == Role::Body) continue;
        EXPECT_TRUE(label->bold);
        EXPECT_GE(label->outline, 4.0f);
        EXPECT_LE(label->outline, 6.0f);
    }
}

}  // namespace
