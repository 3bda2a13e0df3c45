/*
 * Builds the whole chain of levels in the constructor: the given image becomes level 0, and HalfOf
 * makes each further level from the one before it.
 */
#include "client/text/MaskMipmaps.h"

#include <algorithm>
#include <utility>

namespace client {

MaskMipmaps::MaskMipmaps(glm::ivec2 size, std::vector<std::uint8_t> texels, int channels)
    : channels(channels) {
    levels.push_back({size, std::move(texels)});
    // Runs until both sides are 1, so a 4x1 image gives 4x1, 2x1 and 1x1.
    while (levels.back().size.x > 1 || levels.back().size.y > 1)
        levels.push_back(HalfOf(levels.back(), channels));
}

MaskMipmaps::Level MaskMipmaps::HalfOf(const Level& above, int channels) {
    const glm::ivec2 from = above.size;
    // An odd side rounds down: 5 texels become 2, made from the first 4, and the last one is left
    // out.
    Level level{glm::max(from / 2, glm::ivec2(1)), {}};
    level.texels.resize(static_cast<std::size_t>(level.size.x * level.size.y * channels));
    const auto at = [&](int x, int y, int channel) {
        return static_cast<int>(
            above.texels[static_cast<std::size_t>((y * from.x + x) * channels + channel)]);
    };
    for (int y = 0; y < level.size.y; ++y) {
        // A side of one texel has no second row or column to average with.
        const int y0 = std::min(2 * y, from.y - 1);
        const int y1 = std::min(2 * y + 1, from.y - 1);
        for (int x = 0; x < level.size.x; ++x) {
            const int x0 = std::min(2 * x, from.x - 1);
            const int x1 = std::min(2 * x + 1, from.x - 1);
            for (int channel = 0; channel < channels; ++channel) {
                const int sum =
                    at(x0, y0, channel) + at(x1, y0, channel) + at(x0, y1, channel) + at(x1, y1, channel);
                // Adding 2 rounds to nearest instead of down: a sum of 510 gives 128, and the
                // largest, 1020, gives 255.
                level.texels[static_cast<std::size_t>((y * level.size.x + x) * channels + channel)] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return level;
}

}  // namespace client
