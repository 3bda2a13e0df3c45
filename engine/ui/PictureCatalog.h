#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// How each picture id of an Image is drawn. There are no picture files: a picture is a tint over
// the image's colour, how round its corners are, and for an icon a glyph of the icon font drawn over
// the rect in that colour. Authored in the content; the client only reads it.
class PictureCatalog {
public:
    struct Picture {
        glm::vec4 tint{1.0f};
        float roundness = 0.2f;   // corner radius as a share of the shorter side, 0.5 for a pill
        std::uint32_t glyph = 0;  // icon font codepoint; 0 draws the rect itself
    };

    void Add(const std::string& id, const Picture& picture) { pictures[id] = picture; }
    // An image without a picture id, and one whose id is not listed, draws as this plain rect.
    void SetPlain(const Picture& picture) { plain = picture; }

    const Picture& Find(const std::string& id) const {
        const auto it = id.empty() ? pictures.end() : pictures.find(id);
        return it == pictures.end() ? plain : it->second;
    }
    bool Contains(const std::string& id) const { return pictures.contains(id); }
    // The icon glyphs, sorted and once each, for the font atlas to pack.
    std::vector<std::uint32_t> Glyphs() const;

private:
    std::map<std::string, Picture, std::less<>> pictures;
    Picture plain;
};

}  // namespace engine
