/*
 * Checks how elapsed display time becomes whole simulation steps. Each test feeds durations to a
 * fresh stepper with a cap of 5 steps per call, then looks at the steps returned and at the time
 * left over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/loop/FixedStepper.h"
#include "testsupport/Frames.h"

namespace client {
namespace {

const double kStep = testsupport::DefaultStep();

struct DisplayCase {
    std::string name;
    double refresh;  // frames per second
    int frames;
};

TEST(FixedStepping, TheSimulationKeepsItsRateWhateverTheDisplays) {
    const std::vector<DisplayCase> cases = {{"120 Hz", 120.0, 600},
                                            {"60 Hz", 60.0, 300},
                                            {"144 Hz", 144.0, 720},
                                            {"75 Hz", 75.0, 375},
                                            {"30 Hz", 30.0, 150}};
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixedStepper stepper(kStep, 5);
        int steps = 0;
        int most = 0;
        for (int i = 0; i < c.frames; ++i) {
            const int now = stepper.Advance(1.0 / c.refresh);
            steps += now;
            most = std::max(most, now);
        }
        // Five seconds of display are 600 steps, give or take the one still accumulating.
        EXPECT_NEAR(steps, 600, 1);
        // At 75 Hz a frame is worth 1.6 steps, so 2 is the most it may run; at 30 Hz it is worth
        // 4, and the bound of 5 equals the cap.
        EXPECT_LE(most, static_cast<int>(120.0 / c.refresh) + 1);
    }
}

TEST(FixedStepping, AStallRunsAtMostTheCapAndDropsTheRest) {
    FixedStepper stepper(kStep, 5);
    // Two seconds are worth 240 steps. The other 235 must not be owed, or the next single-step
    // call would return more than 1.
    EXPECT_EQ(stepper.Advance(2.0), 5);
    EXPECT_DOUBLE_EQ(stepper.Leftover(), 0.0);
    EXPECT_EQ(stepper.Advance(kStep), 1);
}

TEST(FixedStepping, TimeBelowAStepCarriesOver) {
    FixedStepper stepper(kStep, 5);
    // 0.6 of a step runs nothing; the second 0.6 makes 1.2, so one step runs and 0.2 remains.
    EXPECT_EQ(stepper.Advance(kStep * 0.6), 0);
    EXPECT_EQ(stepper.Advance(kStep * 0.6), 1);
    EXPECT_NEAR(stepper.Leftover(), kStep * 0.2, 1e-12);
}

TEST(FixedStepping, NegativeOrZeroElapsedTimeAddsNothing) {
    FixedStepper stepper(kStep, 5);
    EXPECT_EQ(stepper.Advance(0.0), 0);
    EXPECT_EQ(stepper.Advance(-1.0), 0);
    EXPECT_DOUBLE_EQ(stepper.Leftover(), 0.0);
}

}  // namespace
}  // namespace client
