#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "client/render/QuadBuffer.h"
#include "client/text/FontAtlas.h"
#include "client/text/TextLayout.h"
#include "engine/ui/UiNode.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace client {

// Draws a canvas's UI model: images with their colour, fill and opacity, buttons tinted by their
// state, and text. Works in the canvas's reference pixels and then maps everything through the
// canvas's placement, so screen and world canvases share one path.
class UiPainter {
public:
    explicit UiPainter(const FontAtlas& font) : font(font) {}

    void Paint(const engine::Canvas& canvas, const glm::mat4& referenceTo, QuadBuffer& out);

    // Multiplies an image's colour for its button's state.
    static glm::vec4 StateTint(int state);
    // Corner radius in reference pixels for a picture of roundness over rect.
    static float CornerRadius(float roundness, const engine::UiRect& rect);
    // Where the text block's top-left corner goes in rect: centred vertically, and horizontally by the
    // alignment when the rect has no width to align in.
    static glm::vec2 TextOrigin(const engine::UiRect& rect, glm::vec2 block, engine::Text::Align align);

private:
    void PaintImage(const engine::Image& image, const engine::UiNode& node, QuadBuffer& out) const;
    void PaintRadial(const engine::Image& image, const engine::UiRect& rect, glm::vec4 colour,
                     QuadBuffer& out) const;
    void PaintText(const engine::Text& text, const engine::UiNode& node, QuadBuffer& out);

    const FontAtlas& font;
    std::vector<engine::UiNode> nodes;
    std::vector<PlacedGlyph> glyphs;
};

}  // namespace client
