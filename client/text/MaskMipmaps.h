#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace client {

// An 8-bit image of one or two interleaved channels and its mipmaps down to one texel, each level the
// 2x2 average of the one above. Made on the CPU, so that start-up builds it off the thread that owns
// the OpenGL context, which then only copies the levels.
class MaskMipmaps {
public:
    struct Level {
        glm::ivec2 size{0};
        std::vector<std::uint8_t> texels;
    };

    // `texels` holds size.x * size.y * channels bytes, rows from the top.
    MaskMipmaps(glm::ivec2 size, std::vector<std::uint8_t> texels, int channels);

    int Channels() const { return channels; }
    const std::vector<Level>& Levels() const { return levels; }

private:
    static Level HalfOf(const Level& above, int channels);

    int channels;
    std::vector<Level> levels;
};

}  // namespace client
