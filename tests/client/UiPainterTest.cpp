/*
 * Paints small canvases built by hand into a QuadBuffer and checks the vertices that come out,
 * without drawing an image. AddElement places an element, Paint sets the screen size and refills
 * the buffer, and the measuring methods then read bounds, areas and glyph counts from it, so they
 * describe the latest Paint only. The painter itself lives through a whole test, which is what
 * lets its layout count be followed from one Paint to the next. The last two tests check the
 * painter's static placement rules with plain numbers and need no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "UiFontTest.h"
#include "client/render/CanvasPlacement.h"
#include "client/render/QuadBuffer.h"
#include "client/render/UiPainter.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace client {
namespace {

// One screen canvas holding one element placed by its bottom-left corner, painted as the renderer
// paints it, with the screen size varied.
class UiPainting : public UiFontTest {
protected:
    UiPainting() : canvas(scene.CreateObject("Canvas").AddComponent<engine::Canvas>()) {}

    // With both anchors and the pivot at zero, anchoredPosition is the distance from the parent's
    // bottom-left corner to the element's, and sizeDelta is its full size. A nested element is
    // therefore placed relative to its parent, not to the canvas.
    engine::SceneObject& AddElement(engine::SceneObject& parent, glm::vec2 min, glm::vec2 size) {
        engine::SceneObject& element = scene.CreateObject("Element", &parent.transform());
        auto& rect = element.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        return element;
    }

    // The screen size is set before the placement is computed from the canvas, and the buffer is
    // cleared so that an earlier paint does not count. Begin opens the Screen layer, the one whose
    // runs the measuring methods read. The returned reference is to the shared buffer, which the
    // next Paint overwrites.
    const QuadBuffer& Paint(glm::ivec2 screen) {
        scene.SetScreenSize(screen);
        quads.Clear();
        quads.Begin(QuadBuffer::Layer::Screen);
        painter.Paint(canvas, CanvasPlacement::Screen(canvas), quads);
        return quads;
    }

    // Bounds of everything painted, in screen pixels.
    engine::UiRect Painted() const {
        // Starts inside out so that the first vertex sets both corners. If nothing was painted it
        // stays that way, with max below min.
        engine::UiRect bounds{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const QuadVertex& v : quads.Vertices()) {
            bounds.min = glm::min(bounds.min, glm::vec2(v.position));
            bounds.max = glm::max(bounds.max, glm::vec2(v.position));
        }
        return bounds;
    }

    // Bounds of the painted glyphs (text and icons), in screen pixels.
    engine::UiRect PaintedGlyphs() const {
        engine::UiRect bounds{glm::vec2(1e9f), glm::vec2(-1e9f)};
        // A run is a stretch of the shared vertex array drawn by one program. Glyphs are picked
        // out by program and not by element, so with several labels the bounds span them all.
        for (const QuadBuffer::Run& run : quads.LayerRuns(QuadBuffer::Layer::Screen)) {
            if (run.program != QuadBuffer::Program::Glyph) continue;
            for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
                bounds.min = glm::min(bounds.min, glm::vec2(quads.Vertices()[i].position));
                bounds.max = glm::max(bounds.max, glm::vec2(quads.Vertices()[i].position));
            }
        }
        return bounds;
    }

    // Screen area covered by the shapes (all but the glyphs), overlaps counted as often as painted.
    float ShapeArea() const {
        float area = 0.0f;
        for (const QuadBuffer::Run& run : quads.LayerRuns(QuadBuffer::Layer::Screen)) {
            if (run.program == QuadBuffer::Program::Glyph) continue;
            // Vertices come three to a triangle, and half the cross product of two sides is its
            // area. A 600 by 170 rectangle is two triangles of 51000 each, 102000 together.
            for (std::uint32_t i = run.first; i < run.first + run.count; i += 3) {
                const glm::vec2 a(quads.Vertices()[i].position);
                const glm::vec2 u = glm::vec2(quads.Vertices()[i + 1].position) - a;
                const glm::vec2 v = glm::vec2(quads.Vertices()[i + 2].position) - a;
                area += 0.5f * std::abs(u.x * v.y - u.y * v.x);
            }
        }
        return area;
    }

    int GlyphQuads() const {
        int count = 0;
        // A glyph is a quad of two triangles, so six vertices.
        for (const QuadBuffer::Run& run : quads.LayerRuns(QuadBuffer::Layer::Screen))
            count += run.program == QuadBuffer::Program::Glyph ? static_cast<int>(run.count / 6) : 0;
        return count;
    }

    // Must stay declared before canvas: members are initialised in declaration order, and canvas
    // refers to a component created inside this scene. The painter likewise needs the font and
    // pictures, which the suite's setup has loaded before a fixture is built.
    engine::Scene scene;
    engine::Canvas& canvas;
    UiPainter painter{*font, *pictures};
    QuadBuffer quads;
};

struct ScreenCase {
    glm::ivec2 screen;
    float scale;       // by hand: min(w / 1080, h / 1920)
    glm::vec2 offset;  // the letterbox
};

// For 800 by 1000 the ratios are 0.741 and 0.521, so height decides: the canvas is 562.5 wide and
// half of the remaining 237.5 is the 118.75 offset. For 1080 by 2400 width decides, and half of
// the spare 480 goes below the canvas.
const std::vector<ScreenCase> kScreens = {
    {{1080, 1920}, 1.0f, {0.0f, 0.0f}},
    {{540, 960}, 0.5f, {0.0f, 0.0f}},
    {{800, 1000}, 1000.0f / 1920.0f, {118.75f, 0.0f}},
    {{1080, 2400}, 1.0f, {0.0f, 240.0f}},
};

TEST_F(UiPainting, ImagesLandOnTheFittedCanvasOnEveryScreen) {
    AddElement(canvas.object(), {20.0f, 30.0f}, {200.0f, 100.0f}).AddComponent<engine::Image>();
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        Paint(c.screen);
        const engine::UiRect painted = Painted();
        // On the 800 by 1000 screen the left edge falls at 118.75 + 20 * 0.5208 = 129.17 and the
        // right edge at 118.75 + 220 * 0.5208 = 233.33.
        EXPECT_NEAR(painted.min.x, c.offset.x + 20.0f * c.scale, 1e-3f);
        EXPECT_NEAR(painted.min.y, c.offset.y + 30.0f * c.scale, 1e-3f);
        EXPECT_NEAR(painted.max.x, c.offset.x + 220.0f * c.scale, 1e-3f);
        EXPECT_NEAR(painted.max.y, c.offset.y + 130.0f * c.scale, 1e-3f);
    }
}

TEST_F(UiPainting, TextScalesWithTheCanvas) {
    auto& text = AddElement(canvas.object(), {0.0f, 0.0f}, {1080.0f, 200.0f}).AddComponent<engine::Text>();
    text.text = "Level 4";
    Paint({1080, 1920});
    const float full = Painted().Size().y;
    Paint({540, 960});
    EXPECT_NEAR(Painted().Size().y, full * 0.5f, 0.5f);
    // Without this, two paints of zero height would satisfy the halving check.
    EXPECT_GT(full, 0.0f);
}

TEST_F(UiPainting, HorizontalFillPaintsItsShareOfTheRect) {
    auto& image = AddElement(canvas.object(), {0.0f, 0.0f}, {400.0f, 40.0f}).AddComponent<engine::Image>();
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillAmount = 0.25f;
    Paint({1080, 1920});
    // A quarter of 400 is 100, measured from the left edge under the default origin.
    EXPECT_NEAR(Painted().Size().x, 100.0f, 1e-3f);
    image.fillOrigin = 1;
    Paint({1080, 1920});
    // Origin 1 fills from the right, so the same 100 wide share starts at 400 - 100 = 300.
    EXPECT_NEAR(Painted().min.x, 300.0f, 1e-3f);
}

TEST_F(UiPainting, RadialFillCoversItsShareOfTheDisc) {
    auto& image = AddElement(canvas.object(), {0.0f, 0.0f}, {200.0f, 200.0f}).AddComponent<engine::Image>();
    image.fillMethod = engine::Image::FillMethod::Radial360;
    for (float fill : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(fill);
        image.fillAmount = fill;
        Paint({1080, 1920});
        float area = 0.0f;
        const auto& v = quads.Vertices();
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const glm::vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        // The fan is a polygon inside the circle: a little short of the true share.
        const float disc = glm::pi<float>() * 100.0f * 100.0f;
        EXPECT_NEAR(area / disc, fill, 0.02f);
    }
}

TEST_F(UiPainting, PanelOpacityAndButtonStatesTintTheImage) {
    engine::SceneObject& panel = AddElement(canvas.object(), {0.0f, 0.0f}, {300.0f, 300.0f});
    panel.AddComponent<engine::PanelOpacity>().alpha = 0.5f;
    engine::SceneObject& buttonObject = AddElement(panel, {10.0f, 10.0f}, {100.0f, 50.0f});
    buttonObject.AddComponent<engine::Image>().color = {1.0f, 0.8f, 0.2f, 1.0f};
    auto& button = buttonObject.AddComponent<engine::Button>();
    Paint({1080, 1920});
    // The panel has no image of its own, so the first vertex belongs to the button. Its alpha is
    // the image's 1 times the panel's 0.5.
    EXPECT_FLOAT_EQ(quads.Vertices().front().colour.w, 0.5f);
    EXPECT_FLOAT_EQ(quads.Vertices().front().colour.x, 1.0f);

    button.interactable = false;
    Paint({1080, 1920});
    const glm::vec4 disabled = button.disabledTint;
    // The image's red is 1, so the vertex shows the tint's red unchanged, while alpha multiplies
    // panel and tint together.
    EXPECT_FLOAT_EQ(quads.Vertices().front().colour.x, disabled.x);
    EXPECT_FLOAT_EQ(quads.Vertices().front().colour.w, 0.5f * disabled.w);
}

TEST_F(UiPainting, DisabledAndInactiveElementsPaintNothing) {
    engine::SceneObject& hidden = AddElement(canvas.object(), {0.0f, 0.0f}, {100.0f, 100.0f});
    hidden.AddComponent<engine::Image>();
    hidden.SetActive(false);
    AddElement(canvas.object(), {0.0f, 0.0f}, {100.0f, 100.0f})
        .AddComponent<engine::Image>()
        .SetEnabled(false);
    auto& clear = AddElement(canvas.object(), {0.0f, 0.0f}, {100.0f, 100.0f}).AddComponent<engine::Image>();
    clear.color.w = 0.0f;
    // An inactive object, a disabled component and a fully clear colour must each emit no vertices
    // at all, not just invisible ones.
    EXPECT_TRUE(Paint({1080, 1920}).Vertices().empty());
}

TEST_F(UiPainting, APressedButtonSinksOntoItsLipWithItsCaption) {
    engine::SceneObject& object = AddElement(canvas.object(), {100.0f, 100.0f}, {600.0f, 170.0f});
    auto& face = object.AddComponent<engine::Image>();
    // The lip takes the lowest 12 of the 170 height, which leaves a face 158 high.
    face.shape.bottomEdge = 12.0f;
    object.AddComponent<engine::Button>();
    AddElement(object, {0.0f, 0.0f}, {600.0f, 170.0f}).AddComponent<engine::Text>().text = "PLAY";
    Paint({1080, 1920});
    const engine::UiRect raised = PaintedGlyphs();
    // At rest the lip is painted at the full 170 and the face over it, so the overlap counts
    // twice: 102000 + 94800 = 196800.
    EXPECT_FLOAT_EQ(ShapeArea(), 600.0f * 170.0f + 600.0f * 158.0f) << "the lip, then the face";

    // The earlier Paint left the screen at 1080 by 1920, where a canvas unit is one pixel, so this
    // point lies within the button's 100 to 700 by 100 to 270.
    scene.input().SetPointer({400.0f, 180.0f}, true);  // a finger held on the button
    // One step lets the scene act on the pointer before the next paint reads the button's state.
    scene.Tick(scene.clock().FixedStep());
    Paint({1080, 1920});
    const engine::UiRect pressed = PaintedGlyphs();
    // The caption is a child of the button and has to sink by the same 12 as the face.
    EXPECT_NEAR(raised.min.y - pressed.min.y, 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ShapeArea(), 600.0f * 158.0f) << "the face covers the lip";
    EXPECT_NEAR(Painted().min.y, 100.0f, 1e-3f);
    // The face now stands on the button's bottom edge, so its top is at 100 + 158 = 258.
    EXPECT_NEAR(Painted().max.y, 258.0f, 1e-3f);
    EXPECT_FLOAT_EQ(quads.Vertices().front().colour.x, 1.0f) << "sinking, not darkening, shows the press";
}

TEST_F(UiPainting, DisplayTextPaintsItsShadowAndRimBehindTheLetters) {
    auto& text = AddElement(canvas.object(), {0.0f, 0.0f}, {1080.0f, 200.0f}).AddComponent<engine::Text>();
    text.text = "7/12";
    text.fontSize = 64.0f;
    Paint({1080, 1920});
    const int plain = GlyphQuads();
    const engine::UiRect letters = PaintedGlyphs();
    text.outline = 5.0f;
    text.shadowOffset = {0.0f, -6.0f};
    Paint({540, 960});
    // The rim travels in the same quads as the letters, so the count doubles and does not triple.
    EXPECT_EQ(GlyphQuads(), plain * 2) << "the shadow, then the letters over their rim";
    // The lowest edge is the shadow's, dropped by 6 and widened by the rim's 5. At half scale that
    // is 5.5 pixels below the plain letters, whose own position is halved too.
    EXPECT_NEAR(PaintedGlyphs().min.y, letters.min.y * 0.5f - (6.0f + 5.0f) * 0.5f, 0.05f);
    EXPECT_EQ(quads.Vertices().back().colour, text.color) << "the letters come last";
    // Glyph vertices carry the outline colour in local and half, two components in each.
    EXPECT_EQ(glm::vec4(quads.Vertices().back().local, quads.Vertices().back().half), text.outlineColor);
}

TEST_F(UiPainting, ALabelIsLaidOutAgainOnlyWhenItsTextOrSizeChanges) {
    auto& text = AddElement(canvas.object(), {0.0f, 0.0f}, {1080.0f, 200.0f}).AddComponent<engine::Text>();
    text.text = "Coins 120";
    // The count is cumulative over the test, so five identical paints must leave it at one: the
    // layout is kept between frames.
    for (int frame = 0; frame < 5; ++frame) Paint({1080, 1920});
    EXPECT_EQ(painter.LayoutCount(), 1u);
    text.text = "Coins 140";
    Paint({1080, 1920});
    Paint({1080, 1920});
    EXPECT_EQ(painter.LayoutCount(), 2u);
    Paint({540, 960});
    // The smaller screen scales the finished layout, so the count stays at 2 until the font size
    // changes and takes it to 3.
    EXPECT_EQ(painter.LayoutCount(), 2u) << "laid out on the reference canvas, whatever the screen";
    text.fontSize = 72.0f;
    Paint({540, 960});
    EXPECT_EQ(painter.LayoutCount(), 3u);
}

TEST_F(UiPainting, AnIconIsItsGlyphFittedIntoTheRect) {
    auto& icon =
        AddElement(canvas.object(), {100.0f, 100.0f}, {300.0f, 100.0f}).AddComponent<engine::Image>();
    // Naming a picture makes the image paint as a glyph, so it is counted among the glyph quads.
    icon.sprite = "coin";
    Paint({1080, 1920});
    ASSERT_EQ(GlyphQuads(), 1);
    const engine::UiRect glyph = PaintedGlyphs();
    // The rect runs from 100 to 400, so a centred icon has its middle at 250. Its size is bounded
    // by the shorter side, the height of 100.
    EXPECT_NEAR(glyph.Center().x, 250.0f, 0.5f);
    EXPECT_LE(glyph.Size().y, 100.0f + 1e-3f);
    EXPECT_GT(glyph.Size().y, 95.0f) << "as large as the rect allows";
    EXPECT_EQ(quads.Vertices().front().colour, pictures->Find("coin").tint);
}

struct OriginCase {
    std::string name;
    engine::UiRect rect;
    glm::vec2 block;
    engine::Text::Align align;
    glm::vec2 expected;
};

TEST(UiTextPlacement, BlocksCentreVerticallyAndAlignWhenTheRectHasNoWidth) {
    // The expected y is the top of the block: the rect's middle plus half the block, 50 + 20 = 70,
    // or 10 + 20 = 30 when the block is taller. With a width, x is the rect's left edge even for
    // centred text. Without one, the block is shifted about the point at 50: by half its width to
    // 10 when centred, by all of it to -30 when right aligned.
    const std::vector<OriginCase> cases = {
        {"centred in a tall rect", {{0, 0}, {200, 100}}, {80, 40}, engine::Text::Align::Center, {0, 70}},
        {"taller than the rect", {{0, 0}, {200, 20}}, {80, 40}, engine::Text::Align::Left, {0, 30}},
        {"no width, centred", {{50, 0}, {50, 10}}, {80, 10}, engine::Text::Align::Center, {10, 10}},
        {"no width, right", {{50, 0}, {50, 10}}, {80, 10}, engine::Text::Align::Right, {-30, 10}},
    };
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiPainter::TextOrigin(c.rect, c.block, c.align), c.expected);
    }
}

// The fraction applies to the shorter side: 0.25 * 20 = 5 stays, while 0.25 * 600 = 150 is cut to
// 28. A fraction of 0.5 makes a pill and escapes the cap, giving 0.5 * 600 = 300.
TEST(UiCorners, RoundingIsCappedExceptForPills) {
    EXPECT_FLOAT_EQ(UiPainter::CornerRadius(0.25f, {{0, 0}, {40, 20}}), 5.0f);
    EXPECT_FLOAT_EQ(UiPainter::CornerRadius(0.25f, {{0, 0}, {800, 600}}), 28.0f);
    EXPECT_FLOAT_EQ(UiPainter::CornerRadius(0.5f, {{0, 0}, {800, 600}}), 300.0f);
}

}  // namespace
}  // namespace client
