/*
 * Reads colours out of the raw RGBA bytes and sorts them into the broad classes the render tests
 * ask about.
 */
#include "Pixels.h"

#include <unordered_set>

namespace client {

glm::vec3 Pixels::At(glm::ivec2 p) const {
    // Rows follow one another with four bytes a pixel: in a 540 wide image (2, 1) starts at byte
    // (540 + 2) * 4 = 2168. The point must lie inside the image.
    const std::size_t i =
        (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(p.x)) *
        4;
    return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
}

std::size_t Pixels::DistinctColours() const {
    std::unordered_set<std::uint32_t> colours;
    // Packs red, green and blue into 24 bits. Alpha is left out, so pixels differing only in alpha
    // count as one colour.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert(static_cast<std::uint32_t>(rgba[i]) << 16 |
                       static_cast<std::uint32_t>(rgba[i + 1]) << 8 | rgba[i + 2]);
    return colours.size();
}

float Pixels::Luma(glm::vec3 c) {
    return glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f));
}

bool Pixels::IsPlayerBlue(glm::vec3 c) {
    return c.z > c.x + 0.35f && c.z > c.y + 0.15f;
}

bool Pixels::IsOpponentRed(glm::vec3 c) {
    return c.x > c.y + 0.3f && c.x > c.z + 0.3f;
}

bool Pixels::IsGreen(glm::vec3 c) {
    return c.y > c.x + 0.08f && c.y > c.z + 0.15f;
}

}  // namespace client
