/*
 * Checks that a seeded generator repeats its sequence, keeps to the bounds of its ranges and
 * spreads its results evenly. Fixed seeds make the statistical tests repeatable: a tolerance that
 * holds once holds on each run of the same generator. Draws collects integer samples in call
 * order, and the tests then compare, bound or count them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>
#include <vector>

#include "engine/random/Random.h"

namespace engine {
namespace {

// The count must not be negative, because the cast to size_t would turn it into a huge allocation.
std::vector<int> Draws(Random& random, int count, int a, int b) {
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int& v : values) v = random.Range(a, b);
    return values;
}

TEST(Random, SameSeedSameSequence) {
    Random first(42);
    Random second(7);
    // Seeding again must discard all state left from seed 7. The float and the point compared
    // after the integers also show that both generators have consumed the same amount.
    second.Seed(42);
    EXPECT_EQ(Draws(first, 100, 0, 1000), Draws(second, 100, 0, 1000));
    EXPECT_EQ(first.Value(), second.Value());
    EXPECT_EQ(first.InsideUnitSphere(), second.InsideUnitSphere());

    Random other(43);
    // Rewinds first to its start; otherwise the sequences could differ just because first had
    // already advanced.
    first.Seed(42);
    EXPECT_NE(Draws(first, 100, 0, 1000), Draws(other, 100, 0, 1000));
}

// Pinned outputs: a run recorded from a seed must replay the same on every compiler and library.
TEST(Random, SequenceFromASeedIsPinned) {
    Random random(2024);
    EXPECT_EQ(Draws(random, 8, 0, 100), (std::vector<int>{5, 78, 7, 15, 77, 24, 39, 25}));
    // This value also depends on how much of the sequence the eight integer draws used up.
    EXPECT_FLOAT_EQ(random.Value(), 0.556785285f);
    Random byDefault;
    Random one(1);
    EXPECT_EQ(Draws(byDefault, 8, 0, 100), Draws(one, 8, 0, 100));
}

struct IntBounds {
    int a;
    int b;
};

class RandomIntRange : public ::testing::TestWithParam<IntBounds> {};

TEST_P(RandomIntRange, StaysInHalfOpenRange) {
    const auto [a, b] = GetParam();
    Random random(9);
    // The extremes start swapped, so the first draw replaces both.
    int low = INT_MAX;
    int high = INT_MIN;
    for (int v : Draws(random, 20000, a, b)) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // An empty or reversed range yields its first bound: {5, 5} gives 5 and {7, 3} gives 7.
    if (a >= b) {
        EXPECT_EQ(low, a);
        EXPECT_EQ(high, a);
        return;
    }
    EXPECT_GE(low, a);
    EXPECT_LT(high, b);
    // The subtraction is widened because INT_MAX - INT_MIN overflows int. With at most 100
    // possible values, 20000 draws give about 200 of each, so both ends should appear; a wide
    // range gives no such expectation.
    if (static_cast<long long>(b) - a <= 100) {
        EXPECT_EQ(low, a) << "both ends of a small range come up";
        EXPECT_EQ(high, b - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRange,
                         ::testing::Values(IntBounds{0, 1}, IntBounds{0, 2}, IntBounds{-3, 3},
                                           IntBounds{-10, -5}, IntBounds{5, 5}, IntBounds{7, 3},
                                           IntBounds{INT_MIN, INT_MAX}, IntBounds{INT_MAX - 1, INT_MAX},
                                           IntBounds{INT_MIN, INT_MIN + 2}));

TEST(Random, FloatsStayInClosedRange) {
    Random random(3);
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Unlike the integer overload, the float range may return its upper bound.
        const float r = random.Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
    }
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, IntegersAreUniform) {
    Random random(11);
    std::array<int, 10> counts{};
    constexpr int kDraws = 100000;
    for (int v : Draws(random, kDraws, 0, 10)) ++counts[static_cast<std::size_t>(v)];
    // Each value is expected 10000 times, give or take 1000, which is about ten standard
    // deviations.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

// A range of three quarters of 2^32: plain modulo would give its lowest third half of all draws.
TEST(Random, WideRangesAreUnbiased) {
    Random random(5);
    const int top = 1 << 30;  // INT_MIN + 3 * 2^30
    int lowThird = 0;
    constexpr int kDraws = 60000;
    // The lowest third runs from INT_MIN up to -2^30. An even spread puts about 20000 draws there,
    // with 1200 allowed either way; plain modulo would put about 30000 there.
    for (int v : Draws(random, kDraws, INT_MIN, top)) lowThird += v < -(1 << 30) ? 1 : 0;
    EXPECT_NEAR(lowThird, kDraws / 3, kDraws / 50);
}

TEST(Random, PointsFillTheUnitBallAndDisc) {
    Random random(8);
    constexpr int kDraws = 40000;
    int innerBall = 0;
    int innerDisc = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = random.InsideUnitSphere();
        const glm::vec2 q = random.InsideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0f);
        ASSERT_LE(glm::length(q), 1.0f);
        innerBall += glm::length(p) < 0.5f ? 1 : 0;
        innerDisc += glm::length(q) < 0.5f ? 1 : 0;
        sum += p;
    }
    // Uniform by volume and by area: half the radius holds an eighth of the ball, a quarter of the disc.
    EXPECT_NEAR(innerBall, kDraws / 8, kDraws / 100);
    EXPECT_NEAR(innerDisc, kDraws / 4, kDraws / 100);
    // The radius counts can't see a lean towards one side, but the mean of the points would drift
    // away from the origin.
    EXPECT_LT(glm::length(sum / static_cast<float>(kDraws)), 0.02f);
}

TEST(Random, ShuffleGivesEveryOrderEqually) {
    Random random(13);
    std::map<std::vector<int>, int> orders;
    constexpr int kShuffles = 60000;
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> indices = {0, 1, 2};
        random.Shuffle(indices);
        ++orders[indices];
    }
    ASSERT_EQ(orders.size(), 6u);
    // Each order is expected 10000 times, within 1000. Swapping every position with any of the
    // three would give 27 equal paths over 6 orders, so about 8889 or 11111 each, and fail.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, kShuffles / 6, kShuffles / 60);

    std::vector<int> identity(100);
    std::iota(identity.begin(), identity.end(), 0);
    std::vector<int> shuffled = identity;
    random.Shuffle(shuffled);
    EXPECT_NE(shuffled, identity);
    // Sorting restores the identity only if each number is still there exactly once.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, identity) << "a permutation: nothing lost or doubled";
    std::vector<int> none;
    // An empty vector has no last index to start from; the call just has to return.
    random.Shuffle(none);
}

}  // namespace
}  // namespace engine
