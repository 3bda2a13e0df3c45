#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "client/text/FontAtlas.h"
#include "engine/ui/Text.h"

namespace client {

// A glyph placed by text layout: its pen on the baseline, in the layout's units.
struct PlacedGlyph {
    const FontAtlas::Glyph* glyph = nullptr;  // null for a space dropped at a line break
    glm::vec2 pen{0.0f};
};

// Lays out UTF-8 text: breaks lines at '\n' and, when a width is given, at the last space that keeps a
// line within it (a word longer than the width stays whole); aligns each line in the width. The box's
// top-left corner is the origin and y goes up, so baselines are negative.
class TextLayout {
public:
    struct Settings {
        float size = 48.0f;     // line height unit: the font's pixel height in layout units
        float maxWidth = 0.0f;  // 0: no wrapping, and lines align in the widest one
        engine::Text::Align align = engine::Text::Align::Center;
        bool bold = false;
    };

    // Fills out (reused, so steady frames do not allocate) and returns the block's width and height.
    static glm::vec2 Layout(const FontAtlas& font, std::string_view utf8, const Settings& settings,
                            std::vector<PlacedGlyph>& out);
    static float LineHeight(const FontAtlas& font, float size);
    // The codepoint at pos, advancing pos past it; malformed bytes read as U+FFFD one at a time.
    static std::uint32_t NextCodepoint(std::string_view utf8, std::size_t& pos);

private:
    // Places glyphs with x from their line's start and pen.y the line number; returns the line count.
    static int BreakLines(const FontAtlas& font, std::string_view utf8, const Settings& settings,
                          std::vector<PlacedGlyph>& out);
};

}  // namespace client
