#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "client/text/FontFiles.h"

namespace client {

// The UI font's glyphs (regular and bold) and the icons the picture catalog names, packed into one
// coverage image with the metrics text layout needs. Built on the CPU from TrueType files; the
// renderer uploads the image once.
class FontAtlas {
public:
    struct Glyph {
        glm::vec2 quadMin{0.0f};  // pixels at PackSize() from the pen on the baseline, y up
        glm::vec2 quadMax{0.0f};
        glm::vec2 uvMin{0.0f};  // texture coordinates, v down the image
        glm::vec2 uvMax{0.0f};
        float advance = 0.0f;  // pixels at PackSize()
        bool visible = false;  // spaces have no quad
    };

    // Throws std::runtime_error naming the file that cannot be read or used.
    FontAtlas(const FontFiles::Paths& files, const std::vector<std::uint32_t>& icons);

    // Codepoints the font lacks draw as '?'.
    const Glyph& Find(std::uint32_t codepoint, bool bold) const;
    // An icon glyph (its quad in pixels at IconPackSize()); null when it was not asked for or the
    // icon font lacks it.
    const Glyph* Icon(std::uint32_t codepoint) const;
    float PackSize() const { return packSize; }
    float IconPackSize() const;
    // The widest rim a glyph may have, in atlas pixels, before its samples reach a neighbour.
    float MaxRim() const;
    // Distances from the baseline at PackSize(): ascent up, descent down (negative), and the gap.
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    float LineGap() const { return lineGap; }

    glm::ivec2 ImageSize() const { return imageSize; }
    const std::vector<std::uint8_t>& Image() const { return image; }
    // Beside each texel of Image(): how far it lies from the nearest inked texel, 0-255 over
    // ReachRange() atlas pixels (255 for all farther). A rim is drawn from one look-up of it.
    const std::vector<std::uint8_t>& Reach() const { return reach; }
    static float ReachRange();
    // Lets Image() and Reach() go (both empty after), once a texture is made from them: the glyph
    // metrics are all that text layout needs.
    void ReleaseImages();

private:
    struct Style {
        std::vector<std::uint32_t> codepoints;  // sorted
        std::vector<Glyph> glyphs;              // parallel to codepoints
        const Glyph* fallback = nullptr;
    };

    void Pack(const std::vector<std::uint8_t>& regular, const std::vector<std::uint8_t>& bold,
              const std::vector<std::uint8_t>& iconFont, const std::vector<std::uint32_t>& icons);
    static std::vector<std::uint8_t> ReadFile(const std::string& path);
    void MeasureReach();

    float packSize;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    glm::ivec2 imageSize{1024, 2048};
    std::vector<std::uint8_t> image;
    std::vector<std::uint8_t> reach;
    Style styles[2];
    Style iconStyle;
};

}  // namespace client
