/*
 * Turns a canvas's UI nodes into coloured, textured and rounded quads in a QuadBuffer. BeginFrame
 * has to run before the frame's canvases are painted, because it sets the picture sources, the
 * scene time and the frame number that the painting methods read. Paint then goes through the
 * nodes in draw order, working in the canvas's own reference units, and moves the finished
 * vertices to their target space at the end. Two things outlive a single node: the pressed button
 * whose subtree is being lowered, and the text layouts, which are kept between frames and dropped
 * once they go unused.
 */
#include "client/render/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "client/render/ParticlePainter.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelPictures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace client {

namespace {

constexpr float kMaxCorner = 28.0f;
// The largest angle one triangle of a radial fill may span; a smaller value gives a rounder rim
// for more triangles.
constexpr float kDegreesPerFanStep = 10.0f;
constexpr float kShadowAlpha = 0.35f;
constexpr float kShadowDrop = 0.35f;     // of the shadow's width, straight down
constexpr float kEdgeShade = 0.68f;      // a button's lip is its colour this dark
constexpr float kBandLight = 0.22f;      // a top band is its colour this far towards white
constexpr float kIconShadowDrop = 0.3f;  // of the icon's shadow width
// Layouts of labels not painted for this many frames are let go (hidden popups, destroyed labels).
constexpr std::uint64_t kForgetAfterFrames = 120;

engine::UiRect Moved(const engine::UiRect& rect, glm::vec2 by) {
    return {rect.min + by, rect.max + by};
}

// Decides whether a cached layout can be reused. A setting that affects the layout but is missing
// from this test would leave stale glyph positions on screen. Sizes are compared exactly, so a
// label whose scale is being animated is laid out again whenever the scale changes.
bool SameSettings(const TextLayout::Settings& a, const TextLayout::Settings& b) {
    return a.size == b.size && a.maxWidth == b.maxWidth && a.align == b.align && a.bold == b.bold;
}

glm::vec4 Faded(glm::vec4 colour, float alpha) {
    colour.w *= alpha;
    return colour;
}

}  // namespace

glm::vec4 UiPainter::StateTint(const engine::Button& button, engine::Button::State state) {
    switch (state) {
        case engine::Button::State::Pressed:
            return button.pressedTint;
        case engine::Button::State::Disabled:
            return button.disabledTint;
        case engine::Button::State::Normal:
            break;
    }
    // White leaves the colour as it is when multiplied in.
    return glm::vec4(1.0f);
}

// Roundness is a share of the shorter side. Below 0.5 the radius is capped, so large panels don't
// get huge corners: 0.3 on a 200 by 120 rect gives 36, cut to 28. From 0.5 up the cap is skipped,
// since the shape is meant as a pill or disc: 0.5 on the same rect gives 60.
float UiPainter::CornerRadius(float roundness, const engine::UiRect& rect) {
    const glm::vec2 size = rect.Size();
    const float radius = roundness * std::min(size.x, size.y);
    return roundness >= 0.5f ? radius : std::min(radius, kMaxCorner);
}

// Returns the top left corner of the text block, with y pointing up. The block is centred
// vertically: 40 high in a rect of 100, it starts 30 below the top, and a block taller than the
// rect overflows equally above and below.
glm::vec2 UiPainter::TextOrigin(const engine::UiRect& rect, glm::vec2 block, engine::Text::Align align) {
    const glm::vec2 size = rect.Size();
    float x = rect.min.x;
    // With no width to align in, the rect's x is an anchor point: a centred block 100 wide starts
    // 50 to its left. In a rect with width, the origin stays at the left edge and the layout
    // itself aligns the lines within maxWidth.
    if (size.x <= 0.0f) {
        const float share = align == engine::Text::Align::Left    ? 0.0f
                            : align == engine::Text::Align::Right ? 1.0f
                                                                  : 0.5f;
        x -= block.x * share;
    }
    return {x, rect.max.y - (size.y - block.y) * 0.5f};
}

void UiPainter::BeginFrame(const engine::ModelPictures* models, PortraitTiles* portraits, float sceneTime) {
    modelPictures = models;
    portraitTiles = portraits;
    now = sceneTime;
    ++frame;
    // The sweep runs only on every 120th frame, so an unused layout lives somewhat longer than the
    // limit: the sweep at frame 240 drops those last painted before frame 120, and one painted at
    // 120 stays until 360.
    if (frame % kForgetAfterFrames != 0) return;
    std::erase_if(cache,
                  [this](const auto& entry) { return entry.second.frame + kForgetAfterFrames < frame; });
}

void UiPainter::Paint(const engine::Canvas& canvas, const glm::mat4& referenceTo, QuadBuffer& out) {
    // Remembers where this canvas's vertices begin, so that the final transform leaves alone what
    // the buffer already held.
    const std::size_t first = out.Vertices().size();
    engine::UiLayout::CollectDrawList(canvas, nodes);
    // A button pressed in the previously painted canvas must not affect this one.
    sunkButton = nullptr;
    for (const engine::UiNode& node : nodes) {
        const engine::Image* image = nullptr;
        const engine::Text* text = nullptr;
        const engine::ParticleEffect* effect = nullptr;
        const engine::Button* button = nullptr;  // tints its image even while disabled itself
        for (const auto& component : node.object->Components()) {
            const engine::Component* c = component.get();
            if (const auto* b = dynamic_cast<const engine::Button*>(c)) {
                button = b;
            } else if (!c->enabled()) {
                continue;
            } else if (const auto* i = dynamic_cast<const engine::Image*>(c)) {
                image = i;
            } else if (const auto* t = dynamic_cast<const engine::Text*>(c)) {
                text = t;
            } else if (const auto* e = dynamic_cast<const engine::ParticleEffect*>(c)) {
                effect = e;
            }
        }
        // Called for every node, even one with nothing to paint, because this call also notices
        // when the walk has left the pressed button's subtree.
        const glm::vec2 sink = SinkOf(node, button, image);
        // The order is fixed whatever the order of the components: text lies over the image, and
        // particles over both.
        if (image) PaintImage(*image, button, node, sink, out);
        if (text) PaintText(*text, node, sink, out);
        if (effect && effect->IsPlaying()) PaintParticles(*effect, node, out);
    }
    out.Transform(first, referenceTo);
}

// The draw list lists a subtree right after its root, so the button last found pressed sinks every
// following node that lies under it.
glm::vec2 UiPainter::SinkOf(const engine::UiNode& node, const engine::Button* button,
                            const engine::Image* image) {
    if (sunkButton) {
        if (node.object->transform().IsChildOf(sunkButton->transform())) return sunkBy;
        // The first node outside the subtree ends the sinking; it may itself be a pressed button,
        // so the check below still runs for it.
        sunkButton = nullptr;
    }
    if (button && image && image->shape.bottomEdge > 0.0f &&
        button->CurrentState() == engine::Button::State::Pressed) {
        sunkButton = node.object;
        // Down by the lip's scaled height: a lip of 8 at scale 1.5 gives -12.
        sunkBy = {0.0f, -image->shape.bottomEdge * std::abs(node.placement.scale.y)};
    }
    // The pressed button itself gets no offset, since PaintShaped lowers its face within an
    // unmoved rect; only the nodes under it are shifted.
    return glm::vec2(0.0f);
}

void UiPainter::PaintImage(const engine::Image& image, const engine::Button* button,
                           const engine::UiNode& node, glm::vec2 sink, QuadBuffer& out) const {
    const engine::PictureCatalog::Picture& picture = pictures.Find(image.sprite);
    glm::vec4 colour = image.color * picture.tint;
    const engine::Button::State state = button ? button->CurrentState() : engine::Button::State::Normal;
    // A button with a lip shows its press by sinking onto it, not by darkening.
    if (button && (state != engine::Button::State::Pressed || image.shape.bottomEdge <= 0.0f))
        colour *= StateTint(*button, state);
    colour.w *= node.alpha;
    // Leaving here also keeps a fully transparent model picture from being placed in the
    // portraits.
    if (colour.w <= 0.0f) return;
    const engine::UiRect rect = Moved(node.rect, sink);
    // Model pictures come first, so they ignore the fill method and the shape settings. When this
    // returns false, the image is drawn like an ordinary one.
    if (PaintModelPicture(image, node, rect, colour, out)) return;
    if (picture.glyph != 0) {
        // An icon the font lacks draws nothing, rather than falling through to a plain box.
        if (const FontAtlas::Glyph* glyph = font.Icon(picture.glyph))
            PaintGlyphIcon(*glyph, image, node, rect, colour, out);
        return;
    }
    if (image.fillMethod == engine::Image::FillMethod::Radial360) {
        PaintRadial(image, rect, colour, out);
        return;
    }
    const float scale = std::abs(node.placement.scale.y);
    if (image.fillMethod == engine::Image::FillMethod::None) {
        const glm::vec2 size = rect.Size();
        // A negative cornerRadius means the image sets none, and the picture's roundness decides.
        // A set radius scales with the node and stops at half the shorter side, beyond which the
        // corners would overlap.
        const float radius = image.shape.cornerRadius >= 0.0f
                                 ? std::min(image.shape.cornerRadius * scale, 0.5f * std::min(size.x, size.y))
                                 : CornerRadius(picture.roundness, rect);
        PaintShaped(image, node, rect, colour, radius, state == engine::Button::State::Pressed, out);
        return;
    }
    const engine::UiRect shown = image.FilledRect(rect);
    // A partial fill is rounded at its cut end too: a health bar shrinks as a pill.
    out.Rect(shown, node.clip, colour, QuadShape::Rounded, CornerRadius(picture.roundness, shown));
}

void UiPainter::PaintShaped(const engine::Image& image, const engine::UiNode& node,
                            const engine::UiRect& rect, glm::vec4 colour, float radius, bool pressed,
                            QuadBuffer& out) const {
    const engine::Image::Shape& shape = image.shape;
    const float scale = std::abs(node.placement.scale.y);
    const float shadow = shape.shadow * scale;
    if (shadow > 0.0f) {
        // The shadow rect grows by half the blur width on each side while the shape fades inwards
        // over the full width, so the fade straddles the edge of the box. A width of 10 gives 5
        // outside, 5 inside and a drop of 3.5.
        const glm::vec2 spread(shadow * 0.5f);
        const glm::vec2 drop(0.0f, -shadow * kShadowDrop);
        out.Rect({rect.min - spread + drop, rect.max + spread + drop}, node.clip,
                 {0.0f, 0.0f, 0.0f, kShadowAlpha * colour.w}, QuadShape::Rounded, radius + spread.x, shadow);
    }
    engine::UiRect face = rect;
    // The lip takes at most half the height, so that some face is left on a small button.
    const float edge = std::min(shape.bottomEdge * scale, rect.Size().y * 0.5f);
    if (edge > 0.0f) {
        if (pressed) {
            face.max.y -= edge;  // the face rests on the lip and hides it
        } else {
            // The lip is the whole box in a darker colour, with the face drawn over all but its
            // bottom strip. For a rect from 0 to 60 with a lip of 8, the face spans 8 to 60 at
            // rest and 0 to 52 when pressed, the same 8 by which SinkOf moves the children.
            out.Rect(rect, node.clip, {glm::vec3(colour) * kEdgeShade, colour.w}, QuadShape::Rounded, radius);
            face.min.y += edge;
        }
    }
    // A square-cornered face (a backdrop over the whole screen, say) needs no shape program: software GL
    // pays for that per pixel.
    out.Rect(face, node.clip, colour, radius > 0.0f ? QuadShape::Rounded : QuadShape::Solid, radius);
    const float band = std::min(shape.topBand * scale, face.Size().y);
    if (band > 0.0f) {
        // The band is the whole face drawn again in a lighter colour but clipped to its top strip,
        // so its upper corners follow the face's rounding exactly.
        const engine::UiRect bandClip = node.clip.Intersect({{face.min.x, face.max.y - band}, face.max});
        out.Rect(face, bandClip, {glm::mix(glm::vec3(colour), glm::vec3(1.0f), kBandLight), colour.w},
                 QuadShape::Rounded, radius);
    }
}

void UiPainter::PaintGlyphIcon(const FontAtlas::Glyph& glyph, const engine::Image& image,
                               const engine::UiNode& node, const engine::UiRect& rect, glm::vec4 colour,
                               QuadBuffer& out) const {
    const glm::vec2 glyphSize = glyph.quadMax - glyph.quadMin;
    const glm::vec2 room = rect.Size();
    // The smaller ratio keeps the glyph's proportions and fits it inside the rect: a 20 by 40
    // glyph in a 100 by 100 rect scales by 2.5 to 50 by 100, centred.
    const float fit = std::min(room.x / glyphSize.x, room.y / glyphSize.y);
    const glm::vec2 half = glyphSize * fit * 0.5f;
    const engine::UiRect quad{rect.Center() - half, rect.Center() + half};
    const float shadow = image.shape.shadow * std::abs(node.placement.scale.y);
    if (shadow > 0.0f) {
        out.Glyph(Moved(quad, {0.0f, -shadow * kIconShadowDrop}), node.clip, glyph.uvMin, glyph.uvMax,
                  {0.0f, 0.0f, 0.0f, kShadowAlpha * colour.w});
    }
    out.Glyph(quad, node.clip, glyph.uvMin, glyph.uvMax, colour);
}

void UiPainter::PaintRadial(const engine::Image& image, const engine::UiRect& rect, glm::vec4 colour,
                            QuadBuffer& out) const {
    const engine::Image::RadialFill fill = image.Radial();
    // Rounds up so that no step exceeds the limit: a sweep of 95 degrees takes 10 steps of 9.5.
    // The sign of the sweep sets the direction only, and the minimum of 1 keeps the division in
    // the lambda valid.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::abs(fill.sweepDegrees) / kDegreesPerFanStep)));
    const glm::vec2 centre = rect.Center();
    // One radius per axis, so a rect that isn't square gets an ellipse.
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

bool UiPainter::PaintModelPicture(const engine::Image& image, const engine::UiNode& node,
                                  const engine::UiRect& rect, glm::vec4 colour, QuadBuffer& out) const {
    if (!portraitTiles || !modelPictures || !engine::ModelPictures::IsModelPicture(image.sprite))
        return false;
    const engine::ModelPictures::View* view = modelPictures->Find(image.sprite);
    if (!view) return false;
    const PortraitTiles::Tile tile = portraitTiles->Place(image.sprite, *view, frame);
    // Portraits are square; a rect of another shape shows the whole picture in its middle.
    const engine::UiRect shown = engine::Image::FitAspect(rect, 1.0f);
    out.Picture(shown, node.clip, tile.uvMin, tile.uvMax, colour);
    return true;
}

void UiPainter::PaintParticles(const engine::ParticleEffect& effect, const engine::UiNode& node,
                               QuadBuffer& out) const {
    // In the element's own frame: a unit of the burst's spread is half the element's height.
    const float unit = 0.5f * node.rect.Size().y;
    ParticlePainter::PaintFlat(effect, now, glm::vec3(node.rect.Center(), 0.0f), unit, out);
}

// Keyed by the label's address, which is never followed. Should a new label reuse an old address,
// the comparison of text and settings still catches the difference. Position is not part of the
// key, so a label that only moves or sinks keeps its layout.
const UiPainter::CachedLayout& UiPainter::LayoutOf(const engine::Text& text,
                                                   const TextLayout::Settings& settings) {
    auto [at, added] = cache.try_emplace(&text);
    CachedLayout& entry = at->second;
    if (added || entry.text != text.text || !SameSettings(entry.settings, settings)) {
        entry.text = text.text;
        entry.settings = settings;
        entry.block = TextLayout::Layout(font, entry.text, settings, entry.glyphs);
        ++layouts;
    }
    // Marks the entry as used in this frame, which protects it from the sweep in BeginFrame.
    entry.frame = frame;
    return entry;
}

void UiPainter::PaintText(const engine::Text& text, const engine::UiNode& node, glm::vec2 sink,
                          QuadBuffer& out) {
    const glm::vec4 colour = Faded(text.color, node.alpha);
    // Invisible labels return before LayoutOf, so their layouts age and are dropped like those of
    // hidden ones.
    if (colour.w <= 0.0f || text.text.empty()) return;
    const float scale = node.placement.scale.y;
    TextLayout::Settings settings;
    settings.size = text.fontSize * scale;
    settings.maxWidth = std::max(0.0f, node.rect.Size().x);
    settings.align = text.alignment;
    settings.bold = text.bold;
    const CachedLayout& layout = LayoutOf(text, settings);
    const glm::vec2 origin = TextOrigin(Moved(node.rect, sink), layout.block, text.alignment);
    const float glyphScale = settings.size / font.PackSize();
    // An atlas pixel is glyphScale layout units.
    const float rim = std::min(text.outline * std::abs(scale), font.MaxRim() * std::abs(glyphScale));
    const auto paintGlyphs = [&](glm::vec2 offset, glm::vec4 ink, glm::vec4 rimInk) {
        for (const PlacedGlyph& placed : layout.glyphs) {
            if (!placed.glyph || !placed.glyph->visible) continue;
            const glm::vec2 pen = origin + offset + placed.pen;
            out.OutlinedGlyph(
                {pen + placed.glyph->quadMin * glyphScale, pen + placed.glyph->quadMax * glyphScale},
                node.clip, placed.glyph->uvMin, placed.glyph->uvMax, ink, rimInk, rim);
        }
    };
    // The shadow is the outlined letter's silhouette, dropped.
    const glm::vec4 shadow = Faded(text.shadowColor, node.alpha);
    // Without an offset the shadow would lie exactly behind the letters, so it is skipped. It has
    // to be added before the letters to end up beneath them.
    if (shadow.w > 0.0f && text.shadowOffset != glm::vec2(0.0f))
        paintGlyphs(text.shadowOffset * scale, shadow, shadow);
    paintGlyphs(glm::vec2(0.0f), colour, Faded(text.outlineColor, node.alpha));
}

}  // namespace client
