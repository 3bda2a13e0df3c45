#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/PortraitTiles.h"
#include "client/render/QuadBuffer.h"
#include "client/text/FontAtlas.h"
#include "client/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/PictureCatalog.h"
#include "engine/ui/UiNode.h"

namespace engine {
class Canvas;
class Image;
class ModelPictures;
class ParticleEffect;
class SceneObject;
class Text;
}  // namespace engine

namespace client {

// Draws a canvas's UI model: images shaped by their picture and their Shape (rounded corners, drop
// shadow, a lighter top band, a darker bottom edge a pressed button sinks onto), icons from the icon
// font, buttons tinted by their state, and text with its outline and shadow. Works in the canvas's
// reference pixels and then maps everything through the canvas's placement, so screen and world
// canvases share one path. A label's layout is kept until its text or size changes.
class UiPainter {
public:
    UiPainter(const FontAtlas& font, const engine::PictureCatalog& pictures)
        : font(font), pictures(pictures) {}

    // Call once per frame before painting its canvases: layouts of labels that were not painted in the
    // last frame are let go. Images of the scene's model pictures are drawn from portraits' tiles
    // (queued for rendering when new); without tiles they draw as the catalog's plain picture. `now`
    // is the scene time, for the UI's particle effects.
    void BeginFrame(const engine::ModelPictures* models = nullptr, PortraitTiles* portraits = nullptr,
                    float now = 0.0f);
    void Paint(const engine::Canvas& canvas, const glm::mat4& referenceTo, QuadBuffer& out);

    // Multiplies an image's colour for its button's state.
    static glm::vec4 StateTint(const engine::Button& button, engine::Button::State state);
    // Corner radius in reference pixels for a picture of roundness over rect.
    static float CornerRadius(float roundness, const engine::UiRect& rect);
    // Where the text block's top-left corner goes in rect: centred vertically, and horizontally by the
    // alignment when the rect has no width to align in.
    static glm::vec2 TextOrigin(const engine::UiRect& rect, glm::vec2 block, engine::Text::Align align);
    // How many times a label was laid out since the painter was made (cached frames lay out nothing).
    std::uint64_t LayoutCount() const { return layouts; }

private:
    struct CachedLayout {
        std::string text;
        TextLayout::Settings settings;
        glm::vec2 block{0.0f};
        std::vector<PlacedGlyph> glyphs;
        std::uint64_t frame = 0;
    };

    void PaintImage(const engine::Image& image, const engine::Button* button, const engine::UiNode& node,
                    glm::vec2 sink, QuadBuffer& out) const;
    void PaintShaped(const engine::Image& image, const engine::UiNode& node, const engine::UiRect& rect,
                     glm::vec4 colour, float radius, bool pressed, QuadBuffer& out) const;
    void PaintGlyphIcon(const FontAtlas::Glyph& glyph, const engine::Image& image, const engine::UiNode& node,
                        const engine::UiRect& rect, glm::vec4 colour, QuadBuffer& out) const;
    void PaintRadial(const engine::Image& image, const engine::UiRect& rect, glm::vec4 colour,
                     QuadBuffer& out) const;
    // Draws picture as a model picture, when it is one this frame can show.
    bool PaintModelPicture(const engine::Image& image, const engine::UiNode& node, const engine::UiRect& rect,
                           glm::vec4 colour, QuadBuffer& out) const;
    void PaintParticles(const engine::ParticleEffect& effect, const engine::UiNode& node,
                        QuadBuffer& out) const;
    void PaintText(const engine::Text& text, const engine::UiNode& node, glm::vec2 sink, QuadBuffer& out);
    const CachedLayout& LayoutOf(const engine::Text& text, const TextLayout::Settings& settings);
    // How far a pressed button pushes the element down; zero unless it lies on such a button.
    glm::vec2 SinkOf(const engine::UiNode& node, const engine::Button* button, const engine::Image* image);

    const FontAtlas& font;
    const engine::PictureCatalog& pictures;
    std::vector<engine::UiNode> nodes;
    std::unordered_map<const engine::Text*, CachedLayout> cache;
    std::uint64_t frame = 0;
    std::uint64_t layouts = 0;
    const engine::ModelPictures* modelPictures = nullptr;
    PortraitTiles* portraitTiles = nullptr;
    float now = 0.0f;
    const engine::SceneObject* sunkButton = nullptr;
    glm::vec2 sunkBy{0.0f};
};

}  // namespace client
