/*
 * Turns a canvas's laid-out nodes into coloured geometry in a QuadBuffer. Paint walks the nodes in
 * order and lets each enabled image or text component append its shapes in reference pixels, then
 * maps the vertices it added in one final step. Images become rounded boxes or, for a radial fill,
 * a fan of triangles; text becomes one quad per visible glyph. The node and glyph vectors are
 * scratch storage shared between calls, so one painter must not paint two canvases at the same
 * time.
 */
#include "client/render/UiPainter.h"

#include <cmath>

#include "client/render/PictureBook.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace client {

namespace {

constexpr float kMaxCorner = 28.0f;
// Upper bound on the arc one fan triangle spans; smaller values give rounder rims and more
// triangles.
constexpr float kDegreesPerFanStep = 10.0f;

}  // namespace

glm::vec4 UiPainter::StateTint(int state) {
    switch (static_cast<engine::Button::State>(state)) {
        case engine::Button::State::Pressed:
            return {0.78f, 0.78f, 0.78f, 1.0f};
        case engine::Button::State::Disabled:
            return {0.62f, 0.62f, 0.62f, 0.8f};
        case engine::Button::State::Normal:
            break;
    }
    return glm::vec4(1.0f);
}

// Roundness is a share of the shorter side, so 0.5 makes a pill or disc and is exempt from the
// cap. On a 200 by 100 rect, 0.5 gives 50, while 0.4 gives 40 and is cut to 28.
float UiPainter::CornerRadius(float roundness, const engine::UiRect& rect) {
    const glm::vec2 size = rect.Size();
    const float radius = roundness * std::min(size.x, size.y);
    return roundness >= 0.5f ? radius : std::min(radius, kMaxCorner);
}

glm::vec2 UiPainter::TextOrigin(const engine::UiRect& rect, glm::vec2 block, engine::Text::Align align) {
    const glm::vec2 size = rect.Size();
    float x = rect.min.x;
    // A rect with width keeps its left edge here, because PaintText hands that width and the
    // alignment to the layout. Without width, x is an anchor: right-aligned text moves left by its
    // whole width, centred text by half.
    if (size.x <= 0.0f) {
        const float share = align == engine::Text::Align::Left    ? 0.0f
                            : align == engine::Text::Align::Right ? 1.0f
                                                                  : 0.5f;
        x -= block.x * share;
    }
    // Y grows upwards, so the top edge is max.y. A block 20 tall in a rect from 0 to 40 starts at
    // 30; a block taller than the rect overhangs equally at both ends.
    return {x, rect.max.y - (size.y - block.y) * 0.5f};
}

void UiPainter::Paint(const engine::Canvas& canvas, const glm::mat4& referenceTo, QuadBuffer& out) {
    // The buffer may already hold vertices mapped by an earlier call; starting the transform here
    // keeps them from being mapped twice.
    const std::size_t first = out.Vertices().size();
    engine::UiLayout::CollectDrawList(canvas, nodes);
    for (const engine::UiNode& node : nodes) {
        for (const auto& component : node.object->Components()) {
            if (!component->enabled()) continue;
            if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
                PaintImage(*image, node, out);
            } else if (auto* text = dynamic_cast<const engine::Text*>(component.get())) {
                PaintText(*text, node, out);
            }
        }
    }
    out.Transform(first, referenceTo);
}

void UiPainter::PaintImage(const engine::Image& image, const engine::UiNode& node, QuadBuffer& out) const {
    const PictureBook::Picture picture = PictureBook::Find(image.sprite);
    glm::vec4 colour = image.color * picture.tint;
    // The tint multiplies alpha as well as colour, so a disabled button on a node with alpha 0.5
    // ends at 0.4 times the image's own opacity.
    if (const auto* button = node.object->GetComponent<engine::Button>())
        colour *= StateTint(static_cast<int>(button->CurrentState()));
    colour.w *= node.alpha;
    if (colour.w <= 0.0f) return;
    if (image.fillMethod == engine::Image::FillMethod::Radial360) {
        PaintRadial(image, node.rect, colour, out);
        return;
    }
    const engine::UiRect shown = image.FilledRect(node.rect);
    // A partial fill is rounded at its cut end too: a health bar shrinks as a pill.
    out.Rect(shown, node.clip, colour, QuadShape::Rounded, CornerRadius(picture.roundness, shown));
}

void UiPainter::PaintRadial(const engine::Image& image, const engine::UiRect& rect, glm::vec4 colour,
                            QuadBuffer& out) const {
    const engine::Image::RadialFill fill = image.Radial();
    // Rounding up keeps every step within the limit: a sweep of 95 degrees takes 10 steps of 9.5.
    // The sign is dropped for the count only, so a negative sweep still runs the other way.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::abs(fill.sweepDegrees) / kDegreesPerFanStep)));
    const glm::vec2 centre = rect.Center();
    // A radius per axis makes the fan an ellipse that fits a rect that isn't square.
    const glm::vec2 radius = rect.Size() * 0.5f;
    const auto at = [&](int step) {
        const float degrees =
            fill.startDegrees + fill.sweepDegrees * static_cast<float>(step) / static_cast<float>(steps);
        const float radians = glm::radians(degrees);
        return glm::vec3(centre + radius * glm::vec2(std::cos(radians), std::sin(radians)), 0.0f);
    };
    if (fill.sweepDegrees == 0.0f) return;
    for (int i = 0; i < steps; ++i) out.Triangle(glm::vec3(centre, 0.0f), at(i), at(i + 1), colour);
}

void UiPainter::PaintText(const engine::Text& text, const engine::UiNode& node, QuadBuffer& out) {
    glm::vec4 colour = text.color;
    colour.w *= node.alpha;
    if (colour.w <= 0.0f || text.text.empty()) return;
    TextLayout::Settings settings;
    // Layout runs at the scaled size, and the glyph quads below are scaled from the pack size to
    // match: size 24 from a pack size of 48 halves them.
    settings.size = text.fontSize * node.placement.scale.y;
    settings.maxWidth = std::max(0.0f, node.rect.Size().x);
    settings.align = text.alignment;
    settings.bold = text.bold;
    const glm::vec2 block = TextLayout::Layout(font, text.text, settings, glyphs);
    const glm::vec2 origin = TextOrigin(node.rect, block, text.alignment);
    const float scale = settings.size / font.PackSize();
    for (const PlacedGlyph& placed : glyphs) {
        // The layout has already fixed each pen position, so skipping a blank glyph doesn't shift
        // those after it.
        if (!placed.glyph || !placed.glyph->visible) continue;
        const glm::vec2 pen = origin + placed.pen;
        const engine::UiRect quad{pen + placed.glyph->quadMin * scale, pen + placed.glyph->quadMax * scale};
        out.Glyph(quad, node.clip, placed.glyph->uvMin, placed.glyph->uvMax, colour);
    }
}

}  // namespace client
