#include <cmath>
#include <cstdint>

#include "UiFontTest.h"

namespace client {
namespace {

using FontReach = UiFontTest;

std::size_t At(const FontAtlas& font, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(font.ImageSize().x) +
           static_cast<std::size_t>(x);
}

// A rim is drawn from how far a texel lies from the ink: nothing on the ink, a pixel's worth per
// pixel away beside a stroke, and the far end of the range beyond it.
TEST_F(FontReach, GrowsAPixelAPixelAwayFromTheInk) {
    const auto& image = font->Image();
    const auto& reach = font->Reach();
    ASSERT_EQ(reach.size(), image.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (image[i] >= 128) {
            ASSERT_EQ(reach[i], 0) << "texel " << i;
        }
    }
    // Right of the bold 'l', whose stroke is upright: the ink nearest a texel there is on its row.
    const FontAtlas::Glyph& l = font->Find('l', true);
    const glm::vec2 size(font->ImageSize());
    const int y = static_cast<int>((l.uvMin.y + l.uvMax.y) * 0.5f * size.y);
    int edge = static_cast<int>(l.uvMax.x * size.x);
    while (image[At(*font, edge, y)] < 128) --edge;
    const float range = FontAtlas::ReachRange();
    for (int step = 1; step <= static_cast<int>(range); ++step) {
        const float expected = static_cast<float>(step) / range * 255.0f;
        EXPECT_NEAR(reach[At(*font, edge + step, y)], expected, 255.0f / range * 0.5f) << step << " px out";
    }
    EXPECT_EQ(reach[At(*font, edge + static_cast<int>(range) + 1, y)], 255);
}

}  // namespace
}  // namespace client
