/*
 * Checks the layout arithmetic of UI elements from anchors down to screen pixels and world units.
 * Elements resolve to rectangles in the reference pixels of their canvas, and the canvas then fits
 * those onto a screen with one scale and a letterbox offset, or into the world through its
 * transform. The tests build small trees with UiTestScene and compare rectangles worked out by
 * hand, first for single elements, then for nesting, scaling, clipping and placement. The last
 * ones cover which elements a canvas lists for drawing and in which order canvases come. No test
 * here ticks a frame itself; results are asked for right after the tree is changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// Compares corner by corner, so a failure names the side that is off. The tolerance absorbs the
// rounding of scales such as 1000 / 1920.
void ExpectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
    EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

struct Screen {
    glm::ivec2 size;
    float scale;       // worked out by hand: min(w / 1080, h / 1920)
    glm::vec2 offset;  // letterbox: half the unused width or height
};

// For 800x1000 the height decides: 1000 / 1920 is less than 800 / 1080. The canvas is then 1080 *
// 0.5208 = 562.5 pixels wide, which leaves 237.5 unused and 118.75 on each side.
const std::vector<Screen> kScreens = {
    {{1080, 1920}, 1.0f, {0.0f, 0.0f}},
    {{540, 960}, 0.5f, {0.0f, 0.0f}},
    {{800, 1000}, 1000.0f / 1920.0f, {118.75f, 0.0f}},
    {{1080, 2400}, 1.0f, {0.0f, 240.0f}},
    {{1920, 1080}, 0.5625f, {656.25f, 0.0f}},
};

struct LayoutCase {
    std::string name;
    RectSetup setup;
    UiRect expected;  // reference pixels on the 1080x1920 canvas
};

// The size is added to the span between the anchors, and the pivot sits at the same fraction of
// that span, moved by the position. In "half stretch, left pivot" the anchors lie at x 270 and
// 810, so the width is 540 + 0 and the left edge is 270 + 10 = 280. In the over-shrunk case 1080 -
// 2000 is negative, so the width becomes 0 at the pivot's x of 540.
const std::vector<LayoutCase> kLayoutCases = {
    {"centred default", {}, {{490, 910}, {590, 1010}}},
    {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}}, {{20, 30}, {220, 130}}},
    {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}}, {{970, 1860}, {1070, 1910}}},
    {"full stretch with margins",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}},
     {{20, 40}, {1060, 1880}}},
    {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 200}}, {{0, 1620}, {1080, 1820}}},
    {"half stretch, left pivot",
     {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {10, 0}, {0, 100}},
     {{280, 910}, {820, 1010}}},
    {"over-shrunk stretch clamps to empty",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2000, 0}},
     {{540, 0}, {540, 1920}}},
};

TEST(UiLayoutScaling, ElementRectsFollowTheFittedCanvasOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        for (const LayoutCase& c : kLayoutCases) {
            SCOPED_TRACE(c.name + " at " + std::to_string(screen.size.x) + "x" +
                         std::to_string(screen.size.y));
            UiTestScene ui(screen.size);
            SceneObject& element = ui.AddElement("e", ui.canvas.object(), c.setup);
            const auto& rect = *element.GetComponent<RectTransform>();
            // The resolved rectangle is in reference pixels, so it must be the same on each
            // screen. The screen's scale and offset enter in ScreenRect alone.
            const std::optional<UiNode> node = UiLayout::Resolve(element);
            ASSERT_TRUE(node);
            ExpectRectNear(node->rect, c.expected);
            ExpectRectNear(UiLayout::ScreenRect(rect), {screen.offset + c.expected.min * screen.scale,
                                                        screen.offset + c.expected.max * screen.scale});
        }
    }
}

TEST(UiLayoutScaling, ConversionsRoundTripAndLetterboxMapsOutsideTheCanvas) {
    UiTestScene ui({800, 1000});
    EXPECT_NEAR(ui.canvas.ScaleFactor(), 1000.0f / 1920.0f, 1e-6f);
    const glm::vec2 centre = ui.canvas.ScreenToReference({400, 500});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    // The left edge of the fitted canvas: 118.75 pixels of letterbox lie before reference x 0.
    const glm::vec2 origin = ui.canvas.ScreenToReference({118.75f, 0});
    EXPECT_NEAR(origin.x, 0.0f, 1e-3f);
    // (50 - 118.75) * 1.92 gives -132: points in the letterbox are mapped, not clamped to the
    // canvas edge.
    EXPECT_LT(ui.canvas.ScreenToReference({50, 500}).x, 0.0f) << "the left letterbox lies off the canvas";
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(333, 1234)}) {
        const glm::vec2 back = ui.canvas.ScreenToReference(ui.canvas.ReferenceToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(UiLayoutScaling, FitScaleRejectsEmptySizes) {
    struct Case {
        glm::vec2 screen, reference;
        float expected;
    };
    // The smaller ratio wins, so 2160x1920 gives min(2, 1) = 1. A zero or negative side on either
    // size gives 0 instead of an infinite or mirrored scale.
    for (const Case& c : std::vector<Case>{{{1080, 1920}, {1080, 1920}, 1.0f},
                                           {{2160, 1920}, {1080, 1920}, 1.0f},
                                           {{0, 1920}, {1080, 1920}, 0.0f},
                                           {{1080, 1920}, {0, 1920}, 0.0f},
                                           {{1080, 1920}, {-1080, 1920}, 0.0f}}) {
        EXPECT_FLOAT_EQ(Canvas::FitScale(c.screen, c.reference), c.expected);
    }
    // A 0x0 screen has a fit scale of 0, and converting a point back would divide by it. The
    // conversion has to answer with the origin.
    UiTestScene minimised({0, 0});
    EXPECT_EQ(minimised.canvas.ScreenToReference({10, 10}), glm::vec2(0.0f)) << "no division by a zero scale";
}

TEST(UiLayoutNesting, StretchAnchorsResolveAgainstTheParentRect) {
    UiTestScene ui({540, 960});
    SceneObject& panel =
        ui.AddElement("panel", ui.canvas.object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}});
    // The panel resolves to x 20 to 1060 and y 40 to 1880. The quarter takes its right half and
    // lower half, so it starts at x 540 and ends at y 960.
    SceneObject& quarter =
        ui.AddElement("quarter", panel, {{0.5f, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    SceneObject& inset = ui.AddElement("inset", quarter, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    ExpectRectNear(UiLayout::Resolve(quarter)->rect, {{540, 40}, {1060, 960}});
    ExpectRectNear(UiLayout::Resolve(inset)->rect, {{550, 50}, {1050, 950}});
    // The same rectangle on the half-scale screen without a letterbox, so each number is halved.
    ExpectRectNear(UiLayout::ScreenRect(*inset.GetComponent<RectTransform>()), {{275, 25}, {525, 475}});
}

TEST(UiLayoutNesting, ObjectsWithoutRectPassTheirParentRectOn) {
    UiTestScene ui;
    SceneObject& panel = ui.AddBox("panel", ui.canvas.object(), {100, 100}, {400, 200});
    // The group has no RectTransform. It must be transparent to layout, so the stretched child
    // fills the panel two levels up.
    SceneObject& group = ui.scene.CreateObject("group", &panel.transform());
    SceneObject& child = ui.AddElement("child", group, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    ExpectRectNear(UiLayout::Resolve(child)->rect, {{100, 100}, {500, 300}});
}

TEST(UiLayoutNesting, ElementsUnderNoCanvasHaveNoLayout) {
    UiTestScene ui;
    SceneObject& loose = ui.scene.CreateObject("loose");
    auto& rect = loose.AddComponent<RectTransform>();
    EXPECT_FALSE(UiLayout::Resolve(loose));
    // Asking for the screen rectangle is still allowed without a canvas and gives a default
    // UiRect, while Resolve reports the absence with an empty optional.
    ExpectRectNear(UiLayout::ScreenRect(rect), UiRect{});
}

TEST(UiLayoutScale, LocalScaleShrinksAroundThePivotAndCarriesToChildren) {
    struct Case {
        std::string name;
        glm::vec2 pivot;
        glm::vec3 scale;
        UiRect element, corner;  // the element, and a 50x50 child pinned to its top-right corner
    };
    // The pivot lies at the canvas centre (540, 960) in each case and stays there while the
    // 200x100 element scales around it. With half scale the child shrinks too, to 25x25. The
    // mirrored element would span x 340 to 540 unscaled and flips to 540 to 740, which puts its
    // top-right child on the left side, with min and max swapped back into order.
    const std::vector<Case> cases = {
        {"unscaled", {0, 0}, {1, 1, 1}, {{540, 960}, {740, 1060}}, {{690, 1010}, {740, 1060}}},
        {"half, bottom-left pivot",
         {0, 0},
         {0.5f, 0.5f, 1},
         {{540, 960}, {640, 1010}},
         {{615, 985}, {640, 1010}}},
        {"double, centre pivot",
         {0.5f, 0.5f},
         {2, 2, 1},
         {{340, 860}, {740, 1060}},
         {{640, 960}, {740, 1060}}},
        {"zero collapses onto the pivot",
         {0.5f, 0.5f},
         {0, 0, 1},
         {{540, 960}, {540, 960}},
         {{540, 960}, {540, 960}}},
        {"mirrored keeps min below max",
         {1, 0},
         {-1, 1, 1},
         {{540, 960}, {740, 1060}},
         {{540, 1010}, {590, 1060}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        SceneObject& element =
            ui.AddElement("e", ui.canvas.object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {0, 0}, {200, 100}});
        // Set on the parent before the child exists; the child has no scale of its own, so what it
        // shows is inherited.
        element.transform().SetLocalScale(c.scale);
        SceneObject& corner = ui.AddElement("corner", element, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
        ExpectRectNear(UiLayout::Resolve(element)->rect, c.element);
        ExpectRectNear(UiLayout::Resolve(corner)->rect, c.corner);
    }
}

TEST(UiLayoutPlacement, AnchoredPositionAtPutsThePivotOnTheScreenPoint) {
    UiTestScene ui({800, 1000});
    SceneObject& holder =
        ui.AddElement("holder", ui.canvas.object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {0, 600}});
    // Anchored positions of the child count in the holder's scaled units, so the inverse must undo
    // this scale as well as the letterbox and the canvas scale.
    holder.transform().SetLocalScale({0.5f, 0.5f, 1});
    SceneObject& point =
        ui.AddElement("point", holder, {{0.2f, 0.5f}, {0.2f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
    auto& rect = *point.GetComponent<RectTransform>();
    const glm::vec2 target{300, 700};
    // The target is (348, 1344) in reference pixels. The scaled holder covers x 270 to 810 and y
    // 1320 to 1620, so the anchor lies at (378, 1470). The difference (-30, -126) is divided by
    // the holder's 0.5, which makes the anchored position (-60, -252).
    rect.anchoredPosition = UiLayout::AnchoredPositionAt(rect, target);
    // The centre can stand for the pivot because the element's pivot is (0.5, 0.5).
    const glm::vec2 pivotOnScreen = UiLayout::ScreenRect(rect).Center();
    EXPECT_NEAR(pivotOnScreen.x, target.x, 1e-3f);
    EXPECT_NEAR(pivotOnScreen.y, target.y, 1e-3f);
}

TEST(UiLayoutWorldCanvas, RectsLandInWorldUnitsThroughTheCanvasTransform) {
    struct Case {
        std::string name;
        glm::vec3 eulerDegrees;
        glm::vec3 scale;
        glm::vec3 expectedBottomLeft;
    };
    // The fill's lower left corner is (50, 10) on the 200x40 canvas, (-50, -10) from its centre.
    // At 100 pixels per unit that is (-0.5, -0.1) from the position (2, 1, 3). Turning by 180
    // degrees around y flips the x part to 2.5, and the scale of 0.5 halves both parts.
    const std::vector<Case> cases = {
        {"upright", {0, 0, 0}, {1, 1, 1}, {1.5f, 0.9f, 3.0f}},
        {"turned to face the other side", {0, 180, 0}, {1, 1, 1}, {2.5f, 0.9f, 3.0f}},
        {"shrunk", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1.75f, 0.95f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        Canvas& bar = ui.AddCanvas("healthCanvas");
        bar.renderMode = Canvas::RenderMode::WorldSpace;
        bar.referenceResolution = {200, 40};
        bar.worldPixelsPerUnit = 100;
        bar.transform().SetPosition({2, 1, 3});
        bar.transform().SetLocalEulerAngles(c.eulerDegrees);
        bar.transform().SetLocalScale(c.scale);
        SceneObject& fill = ui.AddElement("fill", bar.object(),
                                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20}});
        const glm::vec3 corner = bar.ReferenceToWorld(UiLayout::Resolve(fill)->rect.min);
        EXPECT_NEAR(corner.x, c.expectedBottomLeft.x, 1e-4f);
        EXPECT_NEAR(corner.y, c.expectedBottomLeft.y, 1e-4f);
        EXPECT_NEAR(corner.z, c.expectedBottomLeft.z, 1e-4f);
        // The point is the middle of the screen, so a world canvas taken for a screen canvas would
        // be the likely way to get a hit here.
        EXPECT_FALSE(UiLayout::Resolve(fill)->ContainsScreenPoint({540, 960}))
            << "world canvases take no screen points";
    }
}

TEST(UiLayoutDrawList, ListsActiveElementsParentsFirstAndLeavesNestedCanvasesOut) {
    UiTestScene ui;
    SceneObject& a = ui.AddElement("a", ui.canvas.object());
    ui.AddElement("a1", a);
    ui.AddElement("a2", a);
    SceneObject& hidden = ui.AddElement("hidden", ui.canvas.object());
    ui.AddElement("underHidden", hidden);
    // The child "underHidden" stays active itself, but has to drop out together with its parent.
    hidden.SetActive(false);
    SceneObject& b = ui.AddElement("b", ui.canvas.object());
    // A canvas inside the tree ends the walk: neither it nor its element belongs to the outer
    // list, although their parent "b" does.
    SceneObject& nested = ui.scene.CreateObject("nested", &b.transform());
    nested.AddComponent<Canvas>();
    ui.AddElement("inNested", nested);

    std::vector<UiNode> list;
    UiLayout::CollectDrawList(ui.canvas, list);
    std::vector<std::string> names;
    for (const UiNode& n : list) names.push_back(n.object->Name());
    // Depth first with siblings in the order they were added. The canvas object itself comes
    // first, since it is a node of its own list.
    EXPECT_EQ(names, (std::vector<std::string>{"canvas", "a", "a1", "a2", "b"}));
}

TEST(UiLayoutDrawList, ScrollViewportClipsItsDescendants) {
    UiTestScene ui;
    SceneObject& viewport = ui.AddBox("viewport", ui.canvas.object(), {100, 1000}, {400, 400});
    viewport.AddComponent<ScrollView>();
    // AddBox counts from the parent's corner, so the content covers y 400 to 1400, the hidden row
    // 400 to 500 and the shown row 1100 to 1200. The viewport begins at y 1000.
    SceneObject& content = ui.AddBox("content", viewport, {0, -600}, {400, 1000});
    SceneObject& hiddenRow = ui.AddBox("hiddenRow", content, {0, 0}, {400, 100});
    SceneObject& shownRow = ui.AddBox("shownRow", content, {0, 700}, {400, 100});
    // The viewport is not clipped by itself; its clip applies from its children downwards and
    // reaches the rows through the content.
    ExpectRectNear(UiLayout::Resolve(viewport)->clip, ui.canvas.ReferenceRect());
    ExpectRectNear(UiLayout::Resolve(content)->clip, {{100, 1000}, {500, 1400}});
    ExpectRectNear(UiLayout::Resolve(hiddenRow)->clip, {{100, 1000}, {500, 1400}});
    // The point lies inside the row's own rectangle, so the clip is what turns it down. At this
    // screen size the scale is 1 and screen points equal reference points.
    EXPECT_FALSE(UiLayout::Resolve(hiddenRow)->ContainsScreenPoint({200, 450}))
        << "this row lies below the viewport";
    EXPECT_TRUE(UiLayout::Resolve(shownRow)->ContainsScreenPoint({200, 1150}));
}

TEST(UiLayoutCanvases, DrawOrderIsSortingOrderThenTreeOrderAndSkipsHiddenOnes) {
    UiTestScene ui;  // "canvas", order 0
    Canvas& top = ui.AddCanvas("top", 5);
    SceneObject& holder = ui.scene.CreateObject("holder");
    Canvas& alsoZero = ui.AddCanvas("alsoZero", 0);
    // Both hidden canvases have the highest sorting order, so if one slipped through it would
    // stand at the end of the list.
    ui.AddCanvas("off", 9).SetEnabled(false);
    ui.AddCanvas("inactive", 9).object().SetActive(false);
    Canvas& world = ui.AddCanvas("world", 1);
    world.renderMode = Canvas::RenderMode::WorldSpace;
    // Made last but placed under a root made before "alsoZero": the tree, not creation, breaks the tie.
    Canvas& nested = ui.scene.CreateObject("nested", &holder.transform()).AddComponent<Canvas>();
    // One collector serves both calls, so the second result must not carry over canvases from the
    // first.
    CanvasOrder order;
    EXPECT_EQ(order.Collect(ui.scene, Canvas::RenderMode::ScreenSpace),
              (std::vector<const Canvas*>{&ui.canvas, &nested, &alsoZero, &top}));
    EXPECT_EQ(order.Collect(ui.scene, Canvas::RenderMode::WorldSpace), (std::vector<const Canvas*>{&world}));
}

}  // namespace
}  // namespace engine
