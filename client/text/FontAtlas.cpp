/*
 * Rasterises the regular, bold and icon fonts into one coverage image, then derives from it a
 * second image of distances to the nearest ink. The constructor does all the building in a fixed
 * order: read the files, check them, take the line metrics, Pack, then MeasureReach, which needs
 * the finished coverage. Pack leaves each style with sorted codepoints and a parallel glyph list,
 * and Find and Icon binary-search those. ReleaseImages empties both images but leaves the glyphs
 * and metrics, so look-ups work after it.
 */
#include "client/text/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb/stb_truetype.h>

namespace client {

namespace {

// The constructor passes this same size to the metrics scale and to the packer, so ascent, descent
// and glyph quads share one unit.
constexpr float kPackSize = 64.0f;
// Icons are drawn large (a coin beside a big number), so they are packed larger than text.
constexpr float kIconPackSize = 128.0f;
// Padding keeps neighbours out of each other's smaller mip levels, and out of the reach of a
// letter's rim (MaxRim() out past the letter's box and as far again for the rim's samples).
constexpr int kPadding = 10;
// How far from the ink the reach is measured, in atlas pixels: past the widest rim and its edge.
constexpr int kReach = kPadding / 2 + 2;
// Coverage from which a texel counts as ink.
constexpr std::uint8_t kInked = 128;

// A run of consecutive codepoints: {32, 95} covers 32 to 126. Pack appends the runs in table order
// and Find binary-searches the result, so the table must stay ascending and free of overlaps, and
// must keep '?' for the fallback.
struct CodepointRange {
    int first;
    int count;
};
// ASCII, Latin-1, dashes, quotes and ellipsis, arrows, a star and a tick.
constexpr CodepointRange kRanges[] = {{32, 95},    {160, 96},   {0x2010, 23},
                                      {0x2190, 4}, {0x2605, 1}, {0x2713, 1}};

}  // namespace

std::vector<std::uint8_t> FontAtlas::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font file " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

FontAtlas::FontAtlas(const FontFiles::Paths& files, const std::vector<std::uint32_t>& icons)
    : packSize(kPackSize) {
    // stb_truetype points into these bytes instead of copying them, so the buffers must live until
    // Pack has returned.
    const std::vector<std::uint8_t> regular = ReadFile(files.regular);
    const std::vector<std::uint8_t> bold = ReadFile(files.bold);
    const std::vector<std::uint8_t> iconFont = ReadFile(files.icons);
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, regular.data(), stbtt_GetFontOffsetForIndex(regular.data(), 0)))
        throw std::runtime_error("not a usable TrueType font: " + files.regular);
    // The bold and icon infos serve only to reject an unusable file by name; Pack works from the
    // raw bytes again.
    stbtt_fontinfo boldInfo;
    if (!stbtt_InitFont(&boldInfo, bold.data(), stbtt_GetFontOffsetForIndex(bold.data(), 0)))
        throw std::runtime_error("not a usable TrueType font: " + files.bold);
    stbtt_fontinfo iconInfo;
    if (!stbtt_InitFont(&iconInfo, iconFont.data(), stbtt_GetFontOffsetForIndex(iconFont.data(), 0)))
        throw std::runtime_error("not a usable TrueType font: " + files.icons);
    // The metrics come from the regular font alone and serve bold text too, so both styles share a
    // baseline and line height.
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, packSize);
    ascent = static_cast<float>(asc) * scale;
    descent = static_cast<float>(desc) * scale;
    lineGap = static_cast<float>(gap) * scale;
    Pack(regular, bold, iconFont, icons);
    MeasureReach();
}

// Half of 10 is 5 pixels, below the 7 of ReachRange(), so distances just outside the widest rim
// can still be told apart for its edge.
float FontAtlas::MaxRim() const {
    return static_cast<float>(kPadding) * 0.5f;
}

float FontAtlas::ReachRange() {
    return static_cast<float>(kReach);
}

// Exact within kReach, in two passes: each texel's distance to ink in its column, then the nearest
// of those along its row.
void FontAtlas::MeasureReach() {
    const int w = imageSize.x;
    const int h = imageSize.y;
    const auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    };
    // One step beyond the range, 8, stands for "no ink near". Capping the runs at it is enough,
    // since 8 / 7 is clamped to 1 and stored as 255 like anything farther.
    constexpr int kFar = kReach + 1;
    std::vector<int> down(image.size());
    for (int x = 0; x < w; ++x) {
        int run = kFar;
        for (int y = 0; y < h; ++y) {
            run = image[at(x, y)] >= kInked ? 0 : std::min(run + 1, kFar);
            down[at(x, y)] = run;
        }
        // The first sweep knows only the ink above a texel, so this one runs upwards for the ink
        // below, and the smaller distance is kept.
        run = kFar;
        for (int y = h - 1; y >= 0; --y) {
            run = image[at(x, y)] >= kInked ? 0 : std::min(run + 1, kFar);
            down[at(x, y)] = std::min(down[at(x, y)], run);
        }
    }
    reach.assign(image.size(), 255);
    constexpr float kFarSquared = static_cast<float>(kFar * kFar);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float nearest = kFarSquared;
            // Columns more than kReach away cannot bring a texel into range, so the window stops
            // there, and at the image's sides.
            for (int dx = std::max(-kReach, -x); dx <= std::min(kReach, w - 1 - x); ++dx) {
                const int dy = down[at(x + dx, y)];
                // Ink 3 columns over and 4 rows down gives 9 + 16 = 25, so a distance of 5, stored
                // as 5 / 7 * 255, or 182.
                nearest = std::min(nearest, static_cast<float>(dx * dx + dy * dy));
            }
            const float distance = std::sqrt(nearest) / static_cast<float>(kReach);
            reach[at(x, y)] = static_cast<std::uint8_t>(std::lround(std::min(distance, 1.0f) * 255.0f));
        }
    }
}

float FontAtlas::IconPackSize() const {
    return kIconPackSize;
}

namespace {

// With the pen at the origin, stb's quad is relative to the baseline with y down. Negating swaps
// the ends: y0 = -40 and y1 = 5 become quadMin.y = -5 and quadMax.y = 40. The texture coordinates
// are not flipped, so uvMin.y belongs to quadMax.y, the glyph's top.
FontAtlas::Glyph GlyphAt(const std::vector<stbtt_packedchar>& chars, int index, glm::ivec2 imageSize) {
    stbtt_aligned_quad q;
    float x = 0.0f, y = 0.0f;
    stbtt_GetPackedQuad(chars.data(), imageSize.x, imageSize.y, index, &x, &y, &q, 0);
    FontAtlas::Glyph glyph;
    glyph.quadMin = {q.x0, -q.y1};
    glyph.quadMax = {q.x1, -q.y0};
    glyph.uvMin = {q.s0, q.t0};
    glyph.uvMax = {q.s1, q.t1};
    glyph.advance = chars[static_cast<std::size_t>(index)].xadvance;
    glyph.visible = q.x1 > q.x0 && q.y1 > q.y0;
    return glyph;
}

}  // namespace

void FontAtlas::Pack(const std::vector<std::uint8_t>& regular, const std::vector<std::uint8_t>& bold,
                     const std::vector<std::uint8_t>& iconFont, const std::vector<std::uint32_t>& icons) {
    image.assign(static_cast<std::size_t>(imageSize.x * imageSize.y), 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, image.data(), imageSize.x, imageSize.y, 0, kPadding, nullptr))
        throw std::runtime_error("cannot start packing the font atlas");
    const std::vector<std::uint8_t>* fonts[2] = {&regular, &bold};
    bool packed = true;
    for (int style = 0; style < 2; ++style) {
        for (const CodepointRange& range : kRanges) {
            std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(range.count));
            // The call stands before "&& packed" so that it still runs after an earlier failure;
            // one failed range is enough to make the check after stbtt_PackEnd throw.
            packed = stbtt_PackFontRange(&context, fonts[style]->data(), 0, packSize, range.first,
                                         range.count, chars.data()) != 0 &&
                     packed;
            for (int i = 0; i < range.count; ++i) {
                styles[style].codepoints.push_back(static_cast<std::uint32_t>(range.first + i));
                styles[style].glyphs.push_back(GlyphAt(chars, i, imageSize));
            }
        }
    }
    if (!icons.empty()) {
        // The caller's list may be unordered and hold repeats. Sorting is what lets Icon
        // binary-search it, and dropping repeats keeps a glyph from taking atlas space twice.
        std::vector<std::uint32_t> sorted = icons;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        std::vector<int> codepoints(sorted.begin(), sorted.end());
        std::vector<stbtt_packedchar> chars(sorted.size());
        stbtt_pack_range range{};
        range.font_size = kIconPackSize;
        // A codepoint array makes stb read this list instead of a consecutive run, and chars comes
        // back in the same order, so index i matches sorted[i].
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = chars.data();
        packed = stbtt_PackFontRanges(&context, iconFont.data(), 0, &range, 1) != 0 && packed;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            iconStyle.codepoints.push_back(sorted[i]);
            iconStyle.glyphs.push_back(GlyphAt(chars, static_cast<int>(i), imageSize));
        }
    }
    stbtt_PackEnd(&context);
    // Thrown only after stbtt_PackEnd, so the packer's working memory is freed on failure too.
    if (!packed) throw std::runtime_error("the font atlas is too small for the UI glyphs");
    // The fallback points into the glyph vector, so it can be set only once nothing more is
    // appended, as growth would move the glyphs. '?' is 63 and the first run starts at 32, so it
    // is found at index 31.
    for (Style& style : styles) {
        const auto at =
            std::lower_bound(style.codepoints.begin(), style.codepoints.end(), std::uint32_t{'?'});
        style.fallback = &style.glyphs[static_cast<std::size_t>(at - style.codepoints.begin())];
    }
}

void FontAtlas::ReleaseImages() {
    image = {};
    reach = {};
}

const FontAtlas::Glyph* FontAtlas::Icon(std::uint32_t codepoint) const {
    const auto at = std::lower_bound(iconStyle.codepoints.begin(), iconStyle.codepoints.end(), codepoint);
    if (at == iconStyle.codepoints.end() || *at != codepoint) return nullptr;
    const Glyph& glyph = iconStyle.glyphs[static_cast<std::size_t>(at - iconStyle.codepoints.begin())];
    return glyph.visible ? &glyph : nullptr;
}

// The returned reference stays valid as long as the atlas, since the glyph lists do not change
// after construction.
const FontAtlas::Glyph& FontAtlas::Find(std::uint32_t codepoint, bool bold) const {
    const Style& style = styles[bold ? 1 : 0];
    const auto at = std::lower_bound(style.codepoints.begin(), style.codepoints.end(), codepoint);
    if (at == style.codepoints.end() || *at != codepoint) return *style.fallback;
    return style.glyphs[static_cast<std::size_t>(at - style.codepoints.begin())];
}

}  // namespace client
