/*
 * Rejects an empty or undersized pixel buffer and otherwise hands it to stb, turning either
 * failure into an exception.
 */
#include "client/loop/PngWriter.h"

#include <stdexcept>

#include <stb/stb_image_write.h>

namespace client {

void PngWriter::Write(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x) * size.y * 4)
        throw std::runtime_error("no frame to write to " + path);
    // The last argument is the row stride in bytes.
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4))
        throw std::runtime_error("cannot write the PNG file " + path);
}

}  // namespace client
