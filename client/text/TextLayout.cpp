/*
 * Turns UTF-8 text into placed glyphs in two passes over one vector. BreakLines decodes the text,
 * looks up glyphs and stores each x from its line's start with the line number in pen.y. Layout
 * then measures each run of equal numbers and overwrites the pens with the aligned x and the real
 * baseline. Font metrics are in pixels at PackSize(), so both passes scale them by size /
 * PackSize().
 */
#include "client/text/TextLayout.h"

#include <algorithm>

namespace client {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

float AlignOffset(engine::Text::Align align, float boxWidth, float lineWidth) {
    switch (align) {
        case engine::Text::Align::Left:
            return 0.0f;
        case engine::Text::Align::Right:
            return boxWidth - lineWidth;
        case engine::Text::Align::Center:
            break;
    }
    // A line wider than the box gets a negative offset: 140 in a box of 100 starts at -20 and
    // sticks out equally on both sides.
    return (boxWidth - lineWidth) * 0.5f;
}

// While breaking lines, pen.y holds the glyph's line number; lines are runs of equal numbers.
std::size_t LineEnd(const std::vector<PlacedGlyph>& glyphs, std::size_t first) {
    std::size_t end = first;
    while (end < glyphs.size() && glyphs[end].pen.y == glyphs[first].pen.y) ++end;
    return end;
}

// Trailing spaces do not count, so a line centres on its ink.
float LineWidth(const std::vector<PlacedGlyph>& glyphs, std::size_t first, std::size_t end, float scale) {
    float width = 0.0f;
    for (std::size_t i = first; i < end; ++i) {
        const FontAtlas::Glyph* glyph = glyphs[i].glyph;
        if (glyph && glyph->visible) width = std::max(width, glyphs[i].pen.x + glyph->advance * scale);
    }
    return width;
}

}  // namespace

// Needs pos < utf8.size(). The lead byte gives the number of continuation bytes and the top bits,
// and each continuation byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC.
std::uint32_t TextLayout::NextCodepoint(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(utf8[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    const std::size_t start = pos;
    for (int i = 0; i < extra; ++i) {
        if (pos >= utf8.size() || (static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80) {
            // Going back to just after the lead byte lets the bytes behind a broken sequence
            // decode on their own, so a valid character there is not swallowed.
            pos = start;
            return kReplacement;
        }
        value = (value << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
    }
    return value;
}

float TextLayout::LineHeight(const FontAtlas& font, float size) {
    // Descent is negative, so subtracting it adds: ascent 30, descent -8 and gap 2 at pack size 40
    // give 20 for size 20.
    return (font.Ascent() - font.Descent() + font.LineGap()) * size / font.PackSize();
}

glm::vec2 TextLayout::Layout(const FontAtlas& font, std::string_view utf8, const Settings& settings,
                             std::vector<PlacedGlyph>& out) {
    out.clear();
    const float scale = settings.size / font.PackSize();
    const int lines = BreakLines(font, utf8, settings, out);

    float widest = 0.0f;
    for (std::size_t first = 0; first < out.size(); first = LineEnd(out, first))
        widest = std::max(widest, LineWidth(out, first, LineEnd(out, first), scale));
    const float boxWidth = settings.maxWidth > 0.0f ? settings.maxWidth : widest;
    const float lineHeight = LineHeight(font, settings.size);
    for (std::size_t first = 0; first < out.size();) {
        const std::size_t end = LineEnd(out, first);
        const float offset = AlignOffset(settings.align, boxWidth, LineWidth(out, first, end, scale));
        // Read before the loop below, which overwrites the line number in pen.y.
        const float baseline = -font.Ascent() * scale - out[first].pen.y * lineHeight;
        for (std::size_t i = first; i < end; ++i) out[i].pen = {out[i].pen.x + offset, baseline};
        first = end;
    }
    // The height uses the line count, not the runs found above, because an empty line has no
    // glyphs: "a\n\nb" is three lines high.
    return {widest, lineHeight * static_cast<float>(lines)};
}

int TextLayout::BreakLines(const FontAtlas& font, std::string_view utf8, const Settings& settings,
                           std::vector<PlacedGlyph>& out) {
    const float scale = settings.size / font.PackSize();
    constexpr std::size_t kNoSpace = static_cast<std::size_t>(-1);
    int line = 0;
    float x = 0.0f;
    std::size_t lastSpace = kNoSpace;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::uint32_t codepoint = NextCodepoint(utf8, pos);
        if (codepoint == '\n') {
            ++line;
            x = 0.0f;
            lastSpace = kNoSpace;
            continue;
        }
        const FontAtlas::Glyph& glyph = font.Find(codepoint, settings.bold);
        const float advance = glyph.advance * scale;
        if (settings.maxWidth > 0.0f && codepoint != ' ' && x + advance > settings.maxWidth &&
            lastSpace != kNoSpace) {
            // The word after the last space moves to a new line; the space itself goes.
            PlacedGlyph& space = out[lastSpace];
            // With a maxWidth of 100, a space at 60 and advances of 10, a glyph at 95 would end at
            // 105. The shift is 70, so the word now starts at 0 and this glyph goes to 25.
            const float shift = space.pen.x + space.glyph->advance * scale;
            space.glyph = nullptr;
            ++line;
            for (std::size_t i = lastSpace + 1; i < out.size(); ++i)
                out[i].pen = {out[i].pen.x - shift, static_cast<float>(line)};
            x -= shift;
            lastSpace = kNoSpace;
        }
        if (codepoint == ' ') lastSpace = out.size();
        out.push_back({&glyph, {x, static_cast<float>(line)}});
        x += advance;
    }
    // Line numbers start at 0, so empty text still counts as one line.
    return line + 1;
}

}  // namespace client
