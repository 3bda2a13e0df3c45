#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace client {

// An RGBA image, top row first, read back from a frame or a PNG; colours come out in 0-1.
class Pixels {
public:
    Pixels(glm::ivec2 size, std::vector<std::uint8_t> rgba) : size(size), rgba(std::move(rgba)) {}

    glm::ivec2 Size() const { return size; }
    glm::vec3 At(glm::ivec2 p) const;
    // How many different colours the image holds.
    std::size_t DistinctColours() const;
    // Pixels for which the test holds.
    template <class Test>
    int Count(Test test) const {
        return CountIn({0, 0}, size, test);
    }
    // The same within the rows and columns [from, to), top row first.
    template <class Test>
    int CountIn(glm::ivec2 from, glm::ivec2 to, Test test) const {
        int count = 0;
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) count += test(At({x, y})) ? 1 : 0;
        }
        return count;
    }

    static float Luma(glm::vec3 c);
    // The sides' colours as they come out lit: saturated, far from the sky's pale blue and the
    // sand's orange.
    static bool IsPlayerBlue(glm::vec3 c);
    static bool IsOpponentRed(glm::vec3 c);
    static bool IsGreen(glm::vec3 c);

private:
    glm::ivec2 size;
    std::vector<std::uint8_t> rgba;
};

}  // namespace client
