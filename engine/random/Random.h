#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace engine {

// The one seeded random source of a scene (xoshiro256**). Every draw is computed here rather than
// through std distributions, so a seed gives the same run on every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    void Seed(std::uint64_t seed);

    // Uniform integer in [a, b); a >= b returns a.
    int Range(int a, int b);
    // Uniform in [a, b].
    float Range(float a, float b);
    // Uniform in [0, 1].
    float Value();
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();
    // Fisher-Yates, drawing from this source.
    void Shuffle(std::span<int> indices);

private:
    std::uint64_t NextBits();
    std::uint32_t Below(std::uint32_t bound);
    float Signed();

    std::array<std::uint64_t, 4> state{};
};

}  // namespace engine
