/*
 * Checks how text breaks into lines, aligns, measures and decodes, mostly with the real UI font. A
 * layout test calls Layout, which refills the shared glyph list and returns the block's size;
 * Baselines and LineExtent then recover the lines and their widths from the glyph pens. Both
 * helpers read whatever the latest Layout call left, so the order of calls matters. The decoding
 * test needs no font and feeds raw bytes to NextCodepoint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiFontTest.h"
#include "client/text/FontAtlas.h"
#include "client/text/TextLayout.h"

namespace client {
namespace {

// Lays text out with the UI font the game ships with.
class TextLayoutTest : public UiFontTest {
protected:
    glm::vec2 Layout(const std::string& text, TextLayout::Settings settings) {
        return TextLayout::Layout(*font, text, settings, glyphs);
    }

    // Baselines top to bottom, one per line that has glyphs.
    std::vector<float> Baselines() const {
        std::vector<float> lines;
        for (const PlacedGlyph& g : glyphs) {
            // Comparing with the last baseline alone is enough because glyphs come line by line.
            // The exact float comparison relies on all glyphs of a line sharing one pen.y.
            if (g.glyph && (lines.empty() || g.pen.y != lines.back())) lines.push_back(g.pen.y);
        }
        return lines;
    }

    // Where the ink of the line on this baseline starts and ends.
    std::pair<float, float> LineExtent(float baseline, float size) const {
        // The range starts inverted so that the first visible glyph sets both ends; a baseline
        // without one returns 1e9 and -1e9.
        float start = 1e9f, end = -1e9f;
        for (const PlacedGlyph& g : glyphs) {
            if (!g.glyph || !g.glyph->visible || g.pen.y != baseline) continue;
            start = std::min(start, g.pen.x);
            // Advances are stored at the atlas's pack size, so they are scaled to the size laid
            // out.
            end = std::max(end, g.pen.x + g.glyph->advance * size / font->PackSize());
        }
        return {start, end};
    }

    std::vector<PlacedGlyph> glyphs;
};

struct AlignCase {
    engine::Text::Align align;
    float expectedStartShare;  // of the room the line leaves in the box
};

TEST_F(TextLayoutTest, LinesAlignInTheBoxWidth) {
    const std::vector<AlignCase> cases = {{engine::Text::Align::Left, 0.0f},
                                          {engine::Text::Align::Center, 0.5f},
                                          {engine::Text::Align::Right, 1.0f}};
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Layout("Moves 3", {40.0f, 600.0f, c.align, false});
        const auto [start, end] = LineExtent(Baselines().front(), 40.0f);
        const float room = 600.0f - (end - start);
        EXPECT_NEAR(start, room * c.expectedStartShare, 0.5f);
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidthAndKeepsWordsWhole) {
    const std::string text = "Merge two equal units to make a stronger one";
    const glm::vec2 block = Layout(text, {40.0f, 300.0f, engine::Text::Align::Left, false});
    const std::vector<float> lines = Baselines();
    // Without a real break the width check below would prove little about wrapping.
    ASSERT_GT(lines.size(), 1u);
    EXPECT_NEAR(block.y, TextLayout::LineHeight(*font, 40.0f) * static_cast<float>(lines.size()), 1e-3f);
    for (float baseline : lines) {
        const auto [start, end] = LineExtent(baseline, 40.0f);
        EXPECT_LE(end - start, 300.0f);
    }
    // Every letter is still there, in order; only the spaces at the breaks went.
    int letters = 0;
    for (const PlacedGlyph& g : glyphs) letters += g.glyph && g.glyph->visible ? 1 : 0;
    EXPECT_EQ(letters,
              static_cast<int>(std::count_if(text.begin(), text.end(), [](char ch) { return ch != ' '; })));
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxStaysOnOneLine) {
    Layout("Congratulations", {48.0f, 50.0f, engine::Text::Align::Left, false});
    EXPECT_EQ(Baselines().size(), 1u);
}

TEST_F(TextLayoutTest, NewlinesBreakAndEmptyLinesTakeTheirHeight) {
    const glm::vec2 block = Layout("Win\n\nLose", {30.0f, 0.0f, engine::Text::Align::Center, false});
    const std::vector<float> lines = Baselines();
    ASSERT_EQ(lines.size(), 2u);
    const float lineHeight = TextLayout::LineHeight(*font, 30.0f);
    // y grows upwards, so the first line has the larger baseline. The empty line has no glyphs for
    // Baselines to find, yet it puts two line heights between its neighbours.
    EXPECT_NEAR(lines[0] - lines[1], 2.0f * lineHeight, 1e-3f);
    EXPECT_NEAR(block.y, 3.0f * lineHeight, 1e-3f);
}

TEST_F(TextLayoutTest, SizeScalesTheWholeBlock) {
    const glm::vec2 small = Layout("Level 12", {24.0f, 0.0f, engine::Text::Align::Left, false});
    const glm::vec2 large = Layout("Level 12", {48.0f, 0.0f, engine::Text::Align::Left, false});
    EXPECT_NEAR(large.x, 2.0f * small.x, 1e-3f);
    EXPECT_NEAR(large.y, 2.0f * small.y, 1e-3f);
    EXPECT_GT(Layout("Level 12", {24.0f, 0.0f, engine::Text::Align::Left, true}).x, small.x);
}

TEST_F(TextLayoutTest, EmptyTextHasNoGlyphs) {
    Layout("", {48.0f, 100.0f, engine::Text::Align::Center, false});
    EXPECT_TRUE(glyphs.empty());
}

struct Utf8Case {
    std::string name;
    std::string bytes;
    std::vector<std::uint32_t> codepoints;
};

TEST(TextDecoding, Utf8DecodesAndSurvivesMalformedBytes) {
    // Each bad byte costs one U+FFFD and decoding resumes at the next byte, so E2 98 at the end
    // gives two of them, and the z after a lone C3 is kept.
    const std::vector<Utf8Case> cases = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
        {"three bytes", "\xE2\x98\x85", {0x2605}},
        {"four bytes", "\xF0\x9F\x8F\x86", {0x1F3C6}},
        {"stray continuation", "\x80z", {0xFFFD, 'z'}},
        {"cut short at the end", "a\xE2\x98", {'a', 0xFFFD, 0xFFFD}},
        {"lead byte without its tail", "\xC3z", {0xFFFD, 'z'}},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> decoded;
        // NextCodepoint moves pos itself; if it failed to advance on a bad byte, this loop would
        // not end.
        for (std::size_t pos = 0; pos < c.bytes.size();)
            decoded.push_back(TextLayout::NextCodepoint(c.bytes, pos));
        EXPECT_EQ(decoded, c.codepoints);
    }
}

TEST_F(TextLayoutTest, CodepointsTheFontLacksDrawAsAQuestionMark) {
    // Comparing addresses shows that the fallback is the question mark's own entry, not a
    // lookalike.
    EXPECT_EQ(&font->Find(0x1F3C6, false), &font->Find('?', false));
    EXPECT_NE(&font->Find(0xE9, false), &font->Find('?', false));
}

}  // namespace
}  // namespace client
