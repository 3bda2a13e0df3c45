/*
 * Checks how a button's press animation delays its action, blocks further presses and then lets
 * go. AnimatedButton builds a small scene with one button, taps it through the pointer and records
 * the clock time when the action runs. The table-driven test replays taps, hides and shows at set
 * times and compares the recorded times with the expected gaps from the first click. Two more
 * tests look at the squash during the press and at a button without an action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/ButtonAnimation.h"
#include "testsupport/Frames.h"

namespace {

// A real button on a portrait screen, tapped through the pointer as a finger would: down for one
// frame, then up. Its action records the scene time it ran at.
class AnimatedButton {
public:
    // The tap point is worked out once, after the button has its size, and is reused while the
    // button shrinks or is hidden. The action captures `this`, so the object has to stay where it
    // was built.
    explicit AnimatedButton(float delay) {
        scene.SetScreenSize({540, 960});
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& object = scene.CreateObject("Play", &canvas.transform());
        object.AddComponent<engine::RectTransform>().sizeDelta = {600.0f, 170.0f};
        object.AddComponent<engine::Image>();
        button = &object.AddComponent<engine::Button>();
        animation = &object.AddComponent<ButtonAnimation>();
        animation->delay = delay;
        animation->completeAction = [this] { actions.push_back(scene.clock().Time()); };
        tapPoint = engine::UiLayout::ScreenRect(*object.GetComponent<engine::RectTransform>()).Center();
    }

    // Returns the time of the release, when the button clicks.
    float Tap() {
        testsupport::TapAt(scene, tapPoint);
        return scene.clock().Time();
    }

    // Advances in whole frames, so it can end up to a frame past `time`; a time already reached
    // costs no frame.
    void RunUntil(float time) {
        while (scene.clock().Time() < time) testsupport::TickFrames(scene, 1);
    }

    engine::Scene scene;
    engine::Button* button = nullptr;
    ButtonAnimation* animation = nullptr;
    glm::vec2 tapPoint{0.0f};
    std::vector<float> actions;
};

// A case lists its steps in rising order of time, because RunUntil cannot go back.
struct Step {
    enum class Kind { Tap, Hide, Show };
    float at;  // seconds after the start
    Kind kind;
};

struct ClickCase {
    std::string name;
    float delay;
    std::vector<Step> steps;
    // Seconds after the first tap's click at which the action runs; empty when it never does.
    std::vector<float> actionsAfterFirstTap;
};

// The expected gap is the delay plus 0.1 s: a delay of 0.1 gives 0.2 and 0.5 gives 0.6. A later
// press adds its own offset, so a tap at 0.4 acts at 0.4 + 0.2 = 0.6. Where the button is hidden
// at 0.05, the action due at 0.2 is lost and just the one from the tap at 0.4 remains.
const std::vector<ClickCase> kClickCases = {
    {"the default delay acts 0.2 s after the press", 0.1f, {{0.0f, Step::Kind::Tap}}, {0.2f}},
    {"delay 0.5 acts once at 0.6 s, ignoring the presses in between",
     0.5f,
     {{0.0f, Step::Kind::Tap}, {0.05f, Step::Kind::Tap}, {0.3f, Step::Kind::Tap}, {0.55f, Step::Kind::Tap}},
     {0.6f}},
    {"a press after the action presses again",
     0.1f,
     {{0.0f, Step::Kind::Tap}, {0.4f, Step::Kind::Tap}},
     {0.2f, 0.6f}},
    {"a button hidden while its press plays drops the action and answers once shown again",
     0.1f,
     {{0.0f, Step::Kind::Tap}, {0.05f, Step::Kind::Hide}, {0.3f, Step::Kind::Show}, {0.4f, Step::Kind::Tap}},
     {0.6f}},
    {"a hidden button does nothing", 0.1f, {{0.0f, Step::Kind::Hide}, {0.1f, Step::Kind::Tap}}, {}},
};

TEST(ButtonAnimationTest, PressesActAfterThePunchAndTheDelay) {
    const float frame = testsupport::DefaultStep();
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(c.name);
        AnimatedButton ui(c.delay);
        testsupport::TickFrames(ui.scene, 1);
        const float start = ui.scene.clock().Time();
        // Negative means no tap so far; the first click replaces it and later ones leave it alone.
        float firstClick = -1.0f;
        for (const Step& step : c.steps) {
            ui.RunUntil(start + step.at);
            if (step.kind == Step::Kind::Tap) {
                const float clicked = ui.Tap();
                if (firstClick < 0.0f) firstClick = clicked;
            } else {
                ui.button->object().SetActive(step.kind == Step::Kind::Show);
            }
        }
        // The latest expected action comes 0.6 s after the first click, so running on to 1.5 s
        // also exposes an extra one.
        ui.RunUntil(start + 1.5f);
        // Fatal on a mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(ui.actions.size(), c.actionsAfterFirstTap.size());
        for (std::size_t i = 0; i < ui.actions.size(); ++i) {
            // The punch first moves in the frame after the click.
            EXPECT_NEAR(ui.actions[i] - firstClick, c.actionsAfterFirstTap[i], 2.5f * frame)
                << "action " << i;
        }
        EXPECT_TRUE(ui.button->interactable) << "given back to the player";
        EXPECT_FLOAT_EQ(ui.button->transform().LocalScale().x, 1.0f) << "rebounds to unit scale";
    }
}

TEST(ButtonAnimationTest, SquashesAndBlocksTheButtonWhileThePressPlays) {
    AnimatedButton ui(0.1f);
    testsupport::TickFrames(ui.scene, 1);
    const float clicked = ui.Tap();
    float smallest = 1.0f;
    // The last frame may end slightly past the punch; the 0.1 s delay still to run keeps the
    // button blocked there too.
    while (ui.scene.clock().Time() < clicked + ButtonAnimation::kPunchTime) {
        testsupport::TickFrames(ui.scene, 1);
        smallest = std::min(smallest, ui.button->transform().LocalScale().x);
        EXPECT_FALSE(ui.button->interactable);
        EXPECT_EQ(ui.button->CurrentState(), engine::Button::State::Disabled);
    }
    EXPECT_LT(smallest, 0.9f);
}

TEST(ButtonAnimationTest, AButtonWithoutAnActionStillRecovers) {
    AnimatedButton ui(0.1f);
    // Removes the action set by the constructor, so the press ends with nothing to call.
    ui.animation->completeAction = nullptr;
    testsupport::TickFrames(ui.scene, 1);
    ui.Tap();
    // 0.4 s is twice the 0.2 s that a press with a delay of 0.1 needs.
    ui.RunUntil(ui.scene.clock().Time() + 0.4f);
    EXPECT_TRUE(ui.button->interactable);
}

}  // namespace
