/*
 * Checks that a clock's fixed step is one divided by its target frame rate, and that asking for 0
 * or a negative rate leaves the default in place.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"

namespace {

// The rate passed in and the rate the clock must then report; 60 and 60 expect a step of 1/60.
struct RateCase {
    int asked;
    int kept;
};

class ClockRateTest : public ::testing::TestWithParam<RateCase> {};

// A rate that has no step would make the fixed step infinite or negative.
TEST_P(ClockRateTest, TheFixedStepFollowsTheRateAndARateBelowOneKeepsTheDefault) {
    engine::Clock clock;
    clock.SetTargetFrameRate(GetParam().asked);
    EXPECT_EQ(clock.TargetFrameRate(), GetParam().kept);
    EXPECT_FLOAT_EQ(clock.FixedStep(), 1.0f / static_cast<float>(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Rates, ClockRateTest,
                         ::testing::Values(RateCase{60, 60}, RateCase{240, 240},
                                           RateCase{0, engine::Clock::kDefaultFrameRate},
                                           RateCase{-1, engine::Clock::kDefaultFrameRate}));

}  // namespace
