/*
 * Checks that the pixels cover the whole frame, then has stb compress them, gathering its output
 * in a string through a callback instead of writing a file.
 */
#include "client/loop/PngWriter.h"

#include <stdexcept>

#include <stb/stb_image_write.h>

namespace client {

namespace {

// Adds to the end, so the output may arrive in any number of pieces.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string PngWriter::Encode(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x) * size.y * 4)
        throw std::runtime_error("no frame to write");
    std::string png;
    if (!stbi_write_png_to_func(Append, &png, size.x, size.y, 4, rgba.data(), size.x * 4))
        throw std::runtime_error("cannot encode the frame as PNG");
    return png;
}

}  // namespace client
