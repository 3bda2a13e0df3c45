#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "Pixels.h"

namespace client {
namespace {

// Reads back the PNG that `mergefront shot` wrote of a level in progress (ctest runs the shot under
// xvfb-run first and names the file in MERGEFRONT_SHOT_PNG); skipped when there is none.
class ClientShotPng : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kWindow{540, 960};

    void SetUp() override {
        const char* path = std::getenv("MERGEFRONT_SHOT_PNG");
        if (!path || !*path) GTEST_SKIP() << "MERGEFRONT_SHOT_PNG names no shot";
        int width = 0, height = 0, channels = 0;
        stbi_uc* data = stbi_load(path, &width, &height, &channels, 4);
        ASSERT_NE(data, nullptr) << path << ": " << stbi_failure_reason();
        pixels = std::make_unique<Pixels>(
            glm::ivec2(width, height),
            std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(width) * height * 4));
        stbi_image_free(data);
    }

    std::unique_ptr<Pixels> pixels;
};

TEST_F(ClientShotPng, IsTheWindowsSizeAndFarFromBlank) {
    EXPECT_EQ(pixels->Size(), kWindow);
    EXPECT_GT(pixels->DistinctColours(), 1000u);
}

TEST_F(ClientShotPng, ShowsBothSidesColours) {
    EXPECT_GT(pixels->Count(Pixels::IsPlayerBlue), 150);
    EXPECT_GT(pixels->Count(Pixels::IsOpponentRed), 150);
}

// A returning player's shot, which lands on the map: its meadow fills the screen around the gold
// current point.
class ClientShotMapPng : public ClientShotPng {};

TEST_F(ClientShotMapPng, ShowsTheMapWithItsCurrentPoint) {
    const auto gold = [](glm::vec3 c) { return c.x > 0.85f && c.y > 0.6f && c.y < 0.85f && c.z < 0.35f; };
    EXPECT_GT(pixels->Count(Pixels::IsGreen), kWindow.x * kWindow.y / 2);
    EXPECT_GT(pixels->Count(gold), 3000) << "the current point";
}

// The HUD's top bar over a level at 540x960: the wallet's gold coin and dark pill at the top left, the
// light "Level" lettering on its badge in the middle, the duel bar in both side colours under it and the
// light moves counter at the right, the settings button in the corner under it; and none of it reaches
// down to the board, which starts at a third of the height.
TEST_F(ClientShotPng, ShowsTheHudsTopBarAboveTheBoard) {
    const auto gold = [](glm::vec3 c) { return c.x > 0.85f && c.y > 0.6f && c.y < 0.85f && c.z < 0.35f; };
    const auto darkPill = [](glm::vec3 c) { return Pixels::Luma(c) < 0.3f && c.z >= c.x; };
    const auto lettering = [](glm::vec3 c) { return Pixels::Luma(c) > 0.88f; };
    const auto lightPanel = [](glm::vec3 c) { return c.x > 0.9f && c.y > 0.85f && c.z > 0.7f && c.z < 0.9f; };
    EXPECT_GT(pixels->CountIn({15, 15}, {80, 70}, gold), 300) << "coin icon";
    EXPECT_GT(pixels->CountIn({15, 15}, {165, 70}, darkPill), 2500) << "wallet pill";
    EXPECT_GT(pixels->CountIn({170, 10}, {370, 70}, lettering), 400) << "level label";
    EXPECT_GT(pixels->CountIn({165, 80}, {260, 120}, Pixels::IsPlayerBlue), 1500)
        << "duel bar, player's half";
    EXPECT_GT(pixels->CountIn({280, 80}, {375, 120}, Pixels::IsOpponentRed), 1500)
        << "duel bar, opponent's half";
    EXPECT_GT(pixels->CountIn({385, 65}, {525, 140}, lightPanel), 5000) << "moves counter";
    const glm::ivec2 cornerFrom{440, 150};
    const glm::ivec2 cornerTo{kWindow.x, 260};
    const int corner = pixels->CountIn(cornerFrom, cornerTo, darkPill);
    EXPECT_GT(corner, 2500) << "settings button";
    EXPECT_EQ(pixels->CountIn({0, 150}, {kWindow.x, 330}, darkPill) - corner, 0)
        << "nothing else of the bar over the field";
}

// The checkerboard's two greens: in the brightness of the green pixels, two clear peaks apart.
TEST_F(ClientShotPng, ShowsTheBoardsTwoMaterials) {
    constexpr int kBins = 32;
    std::vector<int> histogram(kBins, 0);
    int greens = 0;
    for (int y = 0; y < kWindow.y; ++y) {
        for (int x = 0; x < kWindow.x; ++x) {
            const glm::vec3 c = pixels->At({x, y});
            if (!Pixels::IsGreen(c)) continue;
            ++histogram[static_cast<std::size_t>(glm::clamp(Pixels::Luma(c), 0.0f, 0.999f) * kBins)];
            ++greens;
        }
    }
    ASSERT_GT(greens, 20000);
    std::vector<int> peaks;
    for (int bin = 0; bin < kBins; ++bin) {
        if (histogram[static_cast<std::size_t>(bin)] > greens / 10) peaks.push_back(bin);
    }
    ASSERT_FALSE(peaks.empty());
    EXPECT_GE(peaks.back() - peaks.front(), 3) << "one green only";
}

}  // namespace
}  // namespace client
