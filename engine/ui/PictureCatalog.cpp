/*
 * Gathers the distinct icon glyphs out of the listed pictures.
 */
#include "engine/ui/PictureCatalog.h"

#include <algorithm>

namespace engine {

std::vector<std::uint32_t> PictureCatalog::Glyphs() const {
    std::vector<std::uint32_t> glyphs;
    for (const auto& [id, picture] : pictures) {
        if (picture.glyph != 0) glyphs.push_back(picture.glyph);
    }
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    return glyphs;
}

}  // namespace engine
