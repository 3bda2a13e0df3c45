/*
 * Checks which element PickUi returns for a screen point when canvases, panels, images, texts and
 * buttons overlap. PickScene builds one fixed layout, a case may alter it through its function,
 * and PickAt then turns the hit into a name that can be compared. Each parameterised case builds a
 * scene of its own, so an alteration cannot reach the next case. Two further tests build their own
 * scenes, one for clipping by a scroll view and one for a canvas that does not fill the screen.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPicker.h"

namespace engine {
namespace {

// Two screen canvases at 540x960 (scale 0.5; points below are in reference pixels):
//   "canvas" (sortingOrder 5, created first): a popup button at [800,800]-[1000,1000]
//   "main" (sortingOrder 0): a full-screen raycast backdrop, then a panel [100,100]-[500,500] holding
//   buttonA [100,100]-[300,300] and, later and overlapping it, buttonB [200,200]-[400,400] with an
//   icon image [250,250]-[300,300]; a label with a non-raycast text at [600,100]-[700,200].
class PickScene {
public:
    // Both canvas references come out of ui, so ui must stay declared before them: members are
    // initialised in the order of declaration. The canvas that ui creates for itself serves as the
    // popup canvas, which makes the main canvas the later of the two.
    PickScene() : ui({540, 960}), popupCanvas(ui.canvas), mainCanvas(ui.AddCanvas("main")) {
        popupCanvas.sortingOrder = 5;
        ui.AddElement("backdrop", mainCanvas.object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
            .AddComponent<Image>();
        panel = &ui.AddBox("panel", mainCanvas.object(), {100, 100}, {400, 400});
        panel->AddComponent<PanelOpacity>();
        AddButton("buttonA", *panel, {0, 0}, {200, 200});
        SceneObject& b = AddButton("buttonB", *panel, {100, 100}, {200, 200});
        ui.AddBox("icon", b, {50, 50}, {50, 50}).AddComponent<Image>();
        ui.AddBox("label", mainCanvas.object(), {600, 100}, {100, 100}).AddComponent<Text>();
        AddButton("popup", popupCanvas.object(), {800, 800}, {200, 200});
    }

    SceneObject& AddButton(const std::string& name, SceneObject& parent, glm::vec2 min, glm::vec2 size) {
        SceneObject& o = ui.AddBox(name, parent, min, size);
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        return o;
    }

    // "" for nothing, "blocker" for the no-op blocker, else the name of the handler's object.
    std::string PickAt(glm::vec2 reference) {
        // The canvas is 1080 reference pixels wide on a 540 pixel screen, so reference point (900,
        // 900) is asked for as screen point (450, 450).
        PointerHandler* hit = PickUi(ui.scene, reference * 0.5f);
        if (!hit) return "";
        // The blocker is recognised by its address, and this has to come before the cast below,
        // which relies on the hit being a component.
        if (hit == &UiBlocker()) return "blocker";
        return dynamic_cast<Component*>(hit)->object().Name();
    }

    SceneObject& Find(const std::string& name) { return *ui.scene.Find(name); }

    UiTestScene ui;
    Canvas& popupCanvas;
    Canvas& mainCanvas;
    SceneObject* panel = nullptr;
};

struct PickCase {
    std::string name;
    // Runs on the fresh scene before the pick; null leaves the layout as built.
    std::function<void(PickScene&)> change;
    glm::vec2 point;
    std::string expected;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PickCase.
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

class UiPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(UiPick, FindsTheTopmostElementThatTakesThePointer) {
    const PickCase& c = GetParam();
    PickScene s;
    if (c.change) c.change(s);
    EXPECT_EQ(s.PickAt(c.point), c.expected);
}

PanelOpacity& Panel(PickScene& s) {
    return *s.panel->GetComponent<PanelOpacity>();
}

// The points are chosen by what overlaps there: (250, 220) lies in both buttons but below the
// icon, which starts at y 250, while (275, 275) lies in the icon too. The vector must stay above
// the instantiation that reads it during static initialisation.
const std::vector<PickCase> kPickCases = {
    {"button", nullptr, {150, 150}, "buttonA"},
    {"later sibling wins the overlap", nullptr, {250, 220}, "buttonB"},
    {"child image hands over to its button", nullptr, {275, 275}, "buttonB"},
    {"raycast image without handler blocks", nullptr, {700, 1500}, "blocker"},
    {"higher sorting order beats later creation", nullptr, {900, 900}, "popup"},
    {"far corner of the canvas", nullptr, {1079, 1919}, "blocker"},
    {"non-raycast text lets the backdrop take it", nullptr, {650, 150}, "blocker"},
    {"non-raycast text alone takes nothing",
     [](PickScene& s) { s.Find("backdrop").SetActive(false); },
     {650, 150},
     ""},
    {"raycast text blocks",
     [](PickScene& s) {
         // With the backdrop active the answer would be the blocker whether or not the text took
         // the point.
         s.Find("backdrop").SetActive(false);
         s.Find("label").GetComponent<Text>()->raycastTarget = true;
     },
     {650, 150},
     "blocker"},
    {"panel alpha 0 passes through", [](PickScene& s) { Panel(s).alpha = 0.0f; }, {150, 150}, "blocker"},
    {"panel not blocking passes through",
     [](PickScene& s) { Panel(s).blocksRaycasts = false; },
     {150, 150},
     "blocker"},
    {"disabled panel component has no effect",
     [](PickScene& s) {
         // Alpha 0 alone would let the point through to the backdrop, so getting buttonA shows
         // that the disabled component no longer counts.
         Panel(s).alpha = 0.0f;
         Panel(s).SetEnabled(false);
     },
     {150, 150},
     "buttonA"},
    {"inactive button is ignored",
     [](PickScene& s) { s.Find("buttonB").SetActive(false); },
     {250, 250},
     "buttonA"},
    {"non-interactable button still blocks",
     [](PickScene& s) { s.Find("buttonB").GetComponent<Button>()->interactable = false; },
     {250, 250},
     "buttonB"},
    {"non-interactable panel still blocks",
     [](PickScene& s) { Panel(s).interactable = false; },
     {150, 150},
     "buttonA"},
    {"disabled handler component does not take it",
     [](PickScene& s) { s.Find("buttonA").GetComponent<Button>()->SetEnabled(false); },
     {150, 150},
     "blocker"},
    {"disabled canvas is skipped",
     [](PickScene& s) { s.popupCanvas.SetEnabled(false); },
     {900, 900},
     "blocker"},
    {"equal sorting order: later canvas on top",
     [](PickScene& s) { s.popupCanvas.sortingOrder = 0; },
     {900, 900},
     "blocker"},
    {"world-space canvas is skipped",
     [](PickScene& s) { s.popupCanvas.renderMode = Canvas::RenderMode::WorldSpace; },
     {900, 900},
     "blocker"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UiPick, ::testing::ValuesIn(kPickCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // Googletest accepts only letters, digits and underscores here, and names must stay unique
        // after the replacement. The cast is needed because isalnum is undefined for negative char
        // values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(UiPickClip, ScrollContentOutsideTheViewportCannotBeHit) {
    UiTestScene ui;
    SceneObject& viewport = ui.AddBox("viewport", ui.canvas.object(), {100, 1000}, {400, 400});
    viewport.AddComponent<ScrollView>();
    // The content spans y 400 to 1400 and the viewport y 1000 to 1400. That puts "below" at 400 to
    // 500, outside the viewport, and "shown" at 1100 to 1200, inside it.
    SceneObject& content = ui.AddBox("content", viewport, {0, -600}, {400, 1000});
    Button& below = ui.AddBox("below", content, {0, 0}, {400, 100}).AddComponent<Button>();
    Button& shown = ui.AddBox("shown", content, {0, 700}, {400, 100}).AddComponent<Button>();
    EXPECT_EQ(PickUi(ui.scene, {200, 450}), nullptr);
    EXPECT_EQ(PickUi(ui.scene, {200, 1150}), &shown);
    content.GetComponent<RectTransform>()->anchoredPosition.y += 600;  // scroll the lower row into view
    EXPECT_EQ(PickUi(ui.scene, {200, 1050}), &below);
}

TEST(UiPickLetterbox, PointsBesideTheFittedCanvasReachNoUi) {
    // The height limits the fit: 1000 / 1920 is a scale of about 0.52, which makes the canvas
    // 562.5 pixels wide and leaves 118.75 on either side.
    UiTestScene ui({800, 1000});  // the canvas spans x 118.75..681.25 on screen
    ui.AddElement("backdrop", ui.canvas.object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {200, 0}})
        .AddComponent<Image>();
    EXPECT_EQ(PickUi(ui.scene, {400, 500}), &UiBlocker());
    EXPECT_EQ(PickUi(ui.scene, {50, 500}), nullptr)
        << "an element overhanging the canvas is clipped at its edge";
}

}  // namespace
}  // namespace engine
