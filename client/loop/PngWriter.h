#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace client {

// Writes RGBA pixels (top row first) as a PNG file.
class PngWriter {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba);
};

}  // namespace client
