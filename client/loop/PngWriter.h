#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace client {

// Encodes RGBA pixels (top row first) as the bytes of a PNG file.
class PngWriter {
public:
    // Throws std::runtime_error when there is no whole frame to encode.
    static std::string Encode(glm::ivec2 size, const std::vector<std::uint8_t>& rgba);
};

}  // namespace client
