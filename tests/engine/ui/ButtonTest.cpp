/*
 * Checks when a touch counts as a click on a button, what state the button shows meanwhile, and
 * how its listeners behave when they change the list during a click. ButtonScene builds the panel
 * and button and counts clicks, and its Pointer call feeds one frame of input. The tap cases share
 * one press-and-release script with optional hooks before either half, while the state and
 * listener tests drive the button directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"

namespace engine {
namespace {

// A button at [100,100]-[300,300] reference pixels inside a panel, on a 540x960 screen (scale 0.5),
// so its screen rect is [50,50]-[150,150]. Everything goes through scene.input() as a player's touch.
class ButtonScene {
public:
    ButtonScene() : ui({540, 960}) {
        panel = &ui.AddBox("panel", ui.canvas.object(), {0, 0}, {1080, 1920});
        panel->AddComponent<PanelOpacity>();
        SceneObject& o = ui.AddBox("button", *panel, {100, 100}, {200, 200});
        o.AddComponent<Image>();
        button = &o.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
    }

    // Sets the pointer and runs one frame, so successive calls are successive frames and a press
    // and its release never fall into the same one.
    void Pointer(glm::vec2 screen, bool held) {
        ui.scene.input().SetPointer(screen, held);
        ui.Tick();
    }

    UiTestScene ui;
    SceneObject* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// Both points are in screen pixels, not reference pixels: kInside is the centre of the button's
// [50,50]-[150,150] screen rect.
constexpr glm::vec2 kInside{100, 100};
constexpr glm::vec2 kOutside{300, 300};

// A null hook is skipped. beforeRelease runs while the pointer is held, so it can also add further
// held frames, as the drag case does.
struct TapCase {
    std::string name;
    glm::vec2 press, release;
    std::function<void(ButtonScene&)> beforePress, beforeRelease;
    int expectedClicks;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(ButtonTap, ClicksOnlyOnAReleaseThatFinishesItsOwnPress) {
    const TapCase& c = GetParam();
    ButtonScene s;
    if (c.beforePress) c.beforePress(s);
    s.Pointer(c.press, true);
    if (c.beforeRelease) c.beforeRelease(s);
    s.Pointer(c.release, false);
    EXPECT_EQ(s.clicks, c.expectedClicks);
}

const std::vector<TapCase> kTapCases = {
    {"released inside", kInside, kInside, nullptr, nullptr, 1},
    {"released on the rect edge", kInside, {150, 150}, nullptr, nullptr, 1},
    {"released outside", kInside, kOutside, nullptr, nullptr, 0},
    {"dragged out and back in", kInside, kInside, nullptr, [](ButtonScene& s) { s.Pointer(kOutside, true); },
     1},
    {"pressed elsewhere, released inside", kOutside, kInside, nullptr, nullptr, 0},
    {"not interactable at press", kInside, kInside, [](ButtonScene& s) { s.button->interactable = false; },
     [](ButtonScene& s) { s.button->interactable = true; }, 0},
    {"not interactable at release", kInside, kInside, nullptr,
     [](ButtonScene& s) { s.button->interactable = false; }, 0},
    {"deactivated while held", kInside, kInside, nullptr,
     [](ButtonScene& s) {
         // The button is active again before the release frame, so the expected zero clicks
         // require deactivation itself to drop the press.
         s.button->object().SetActive(false);
         s.button->object().SetActive(true);
     },
     0},
    {"panel locked", kInside, kInside,
     [](ButtonScene& s) { s.panel->GetComponent<PanelOpacity>()->interactable = false; }, nullptr, 0},
    {"covered by a raycast image", kInside, kInside,
     [](ButtonScene& s) {
         // Created after the button under the same panel, so it lies on top, and its
         // [0,0]-[400,400] contains the button's [100,100]-[300,300].
         s.ui.AddBox("cover", *s.panel, {0, 0}, {400, 400}).AddComponent<Image>();
     },
     nullptr, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ButtonTap, ::testing::ValuesIn(kTapCases));

TEST(ButtonState, FollowsThePressAndTheLocks) {
    ButtonScene s;
    EXPECT_EQ(s.button->CurrentState(), Button::State::Normal);
    s.Pointer(kInside, true);
    EXPECT_EQ(s.button->CurrentState(), Button::State::Pressed);
    s.Pointer(kOutside, true);
    EXPECT_EQ(s.button->CurrentState(), Button::State::Normal) << "held outside shows released";
    s.Pointer(kOutside, false);
    // No tick follows the flag changes from here on, so CurrentState has to reflect the panel's
    // and the button's own flag at once.
    s.panel->GetComponent<PanelOpacity>()->interactable = false;
    EXPECT_EQ(s.button->CurrentState(), Button::State::Disabled);
    s.panel->GetComponent<PanelOpacity>()->interactable = true;
    s.button->interactable = false;
    EXPECT_EQ(s.button->CurrentState(), Button::State::Disabled);
}

TEST(ButtonListeners, RunInOrderAndSurviveChangesDuringAClick) {
    ButtonScene s;
    std::vector<std::string> calls;
    // Drops the fixture's click counter, so calls records all that runs.
    s.button->RemoveAllListeners();
    s.button->AddListener([&] { calls.push_back("first"); });
    // Edits the list while Click is going through it. The third listener was registered when the
    // click began and must still run, while the new one waits for the next click.
    s.button->AddListener([&] {
        calls.push_back("second");
        s.button->RemoveAllListeners();
        s.button->AddListener([&] { calls.push_back("added later"); });
    });
    s.button->AddListener([&] { calls.push_back("third"); });
    s.button->interactable = false;
    s.button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"})) << "Click ignores interactable";
    calls.clear();
    s.button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"added later"}));
}

}  // namespace
}  // namespace engine
