#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/text/MaskMipmaps.h"

namespace client {
namespace {

// Each level halves the one above, down to one texel, every channel averaging its own 2x2 block; an
// odd side keeps its last row or column.
TEST(MaskMipmapsTest, EachLevelAveragesTheOneAboveChannelByChannel) {
    // 4x2, two channels: the first a left-to-right ramp, the second constant.
    const std::vector<std::uint8_t> texels = {0, 200, 40, 200, 80, 200, 120, 200,
                                              0, 200, 40, 200, 80, 200, 120, 200};
    const MaskMipmaps mips({4, 2}, texels, 2);
    ASSERT_EQ(mips.Levels().size(), 3u);
    EXPECT_EQ(mips.Levels()[1].size, glm::ivec2(2, 1));
    EXPECT_EQ(mips.Levels()[1].texels, (std::vector<std::uint8_t>{20, 200, 100, 200}));
    EXPECT_EQ(mips.Levels()[2].size, glm::ivec2(1, 1));
    EXPECT_EQ(mips.Levels()[2].texels, (std::vector<std::uint8_t>{60, 200}));

    const MaskMipmaps odd({3, 1}, {30, 90, 255}, 1);
    ASSERT_EQ(odd.Levels().size(), 2u);
    EXPECT_EQ(odd.Levels()[1].texels, std::vector<std::uint8_t>{60});
}

}  // namespace
}  // namespace client
