/*
 * Generates random numbers from one 256-bit state that Seed fills and NextBits advances. Integers
 * take the high 32 bits through Below, floats the top 24 through Value, and the shapes and the
 * shuffle build on those two. All share one sequence, so adding or removing a draw anywhere
 * changes the results that follow it.
 */
#include "engine/random/Random.h"

#include <utility>

namespace engine {

namespace {

// Advances x through the reference, so repeated calls give Seed a different word each time.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    // k must lie between 1 and 63: at 0 the right shift would be by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}

constexpr int kFloatBits = 24;  // a float's mantissa: every value of the grid is exact
// Divides by the largest draw, 16777215, so that this draw gives exactly 1 and the range includes
// both ends.
constexpr float kFloatScale = 1.0f / static_cast<float>((1u << kFloatBits) - 1u);

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // SplitMix spreads any seed, zero included, over a state xoshiro can use.
    for (std::uint64_t& word : state) word = SplitMix(seed);
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    // Saves the old state[1] before it changes. The lines below build on each other's results, so
    // their order is part of the generator.
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

// Lemire's multiply-and-reject: unbiased without a division on the common path.
std::uint32_t Random::Below(std::uint32_t bound) {
    std::uint64_t product = (NextBits() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // Equals 2^32 mod bound, the number of low values to reject: for 6 it is 4, so 0 to 3 are
        // redrawn. It is below bound, so a low of at least bound can skip this division.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = (NextBits() >> 32) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int a, int b) {
    if (a >= b) return a;
    // Computed in 64 bits because b - a can overflow an int: the full int range has a span of
    // 4294967295.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

float Random::Value() {
    return static_cast<float>(NextBits() >> (64 - kFloatBits)) * kFloatScale;
}

float Random::Signed() {
    return Value() * 2.0f - 1.0f;
}

glm::vec3 Random::InsideUnitSphere() {
    // Rejection from the cube keeps the density uniform; about half the draws land inside.
    for (;;) {
        const glm::vec3 p(Signed(), Signed(), Signed());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    // A try succeeds about 79% of the time (pi/4), so the number of draws used varies.
    for (;;) {
        const glm::vec2 p(Signed(), Signed());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

void Random::Shuffle(std::span<int> indices) {
    for (std::size_t i = indices.size(); i > 1; --i) {
        // j may equal i - 1, leaving the element in place; excluding that would make some orders
        // impossible.
        const std::size_t j = Below(static_cast<std::uint32_t>(i));
        std::swap(indices[i - 1], indices[j]);
    }
}

}  // namespace engine
