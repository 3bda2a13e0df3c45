/*
 * Exercises the waits a routine can make: the next frame, a number of seconds, or a predicate.
 * Each test starts routines on the fixture's probe, ticks the scene a known number of frames and
 * compares the journal of (frame, event) pairs with the expected one, so both the order and the
 * exact frame are checked. The clock starts at frame 0 and a start runs at once, so a routine
 * started before any tick writes its first entry at frame 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/engine/time/RoutineScene.h"
#include "testsupport/Frames.h"

namespace engine::test {
namespace {

using RoutineWaits = RoutineScene;

TEST_F(RoutineWaits, StartRunsAtOnceUpToTheFirstWait) {
    Tick(2);
    const RoutineHandle handle = probe.StartRoutine(probe.Steps("a", 2));
    EXPECT_EQ(journal, (Journal{{2, "a.start"}}));
    EXPECT_TRUE(routines().IsRunning(handle));
    EXPECT_EQ(routines().ActiveCount(), 1u);
}

// With no wait to suspend on, the body ends before StartRoutine returns, so the handle it gives
// back is already finished.
TEST_F(RoutineWaits, RoutineWithoutWaitsEndsInsideStart) {
    const RoutineHandle handle = probe.StartRoutine(probe.Steps("a", 0));
    EXPECT_EQ(journal, (Journal{{0, "a.start"}, {0, "a.end"}, {0, "a.gone"}}));
    EXPECT_FALSE(routines().IsRunning(handle));
    EXPECT_EQ(routines().ActiveCount(), 0u);
}

TEST_F(RoutineWaits, NextFrameResumesOnEveryFollowingTick) {
    probe.StartRoutine(probe.Steps("a", 3));
    Tick(4);
    EXPECT_EQ(journal, (Journal{{0, "a.start"}, {1, "a"}, {2, "a"}, {3, "a"}, {3, "a.end"}, {3, "a.gone"}}));
}

const float kStep = testsupport::DefaultStep();

struct WaitCase {
    float seconds;
    int framesLater;  // the frame it resumes on, counted from the frame the wait began in
};

class WaitDuration : public RoutineScene, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitDuration, ResumesOnTheFirstFrameAtOrAfterTheDuration) {
    const WaitCase c = GetParam();
    Tick(7);  // the wait begins at a time that is not zero
    const std::int64_t began = Frame();
    probe.StartRoutine(probe.Waits("w", c.seconds));
    // For a case of 1 frame this is Tick(0), and the start entry must still be the last one.
    Tick(c.framesLater - 1);
    EXPECT_EQ(journal.back(), (std::pair<std::int64_t, std::string>{began, "w.start"})) << "one frame early";
    Tick();
    EXPECT_EQ(journal.back(), (std::pair<std::int64_t, std::string>{began + c.framesLater, "w.gone"}));
}

// A wait rounds up to whole frames and costs at least one, even for a zero or negative time. At
// 120 steps a second 0.1 s is 12 frames, while one and a half steps take 2.
INSTANTIATE_TEST_SUITE_P(Durations, WaitDuration,
                         ::testing::Values(WaitCase{0.0f, 1}, WaitCase{-1.0f, 1}, WaitCase{kStep, 1},
                                           WaitCase{1.5f * kStep, 2}, WaitCase{0.1f, 12}, WaitCase{0.2f, 24},
                                           WaitCase{0.35f, 42}, WaitCase{1.5f, 180}));

TEST_F(RoutineWaits, WaitStaysOnTimeLateInALongSession) {
    Tick(120 * 60 * 30);  // half an hour: a float sum of the steps is a frame off per wait by now
    const std::int64_t began = Frame();
    probe.StartRoutine(probe.Waits("w", 0.2f));
    Tick(24);
    EXPECT_EQ(journal.back(), (std::pair<std::int64_t, std::string>{began + 24, "w.gone"}));
}

struct UntilCase {
    const char* name;
    int trueFromFrame;  // the predicate holds from the ResumeDue of this frame on
    int resumeFrame;
};

class UntilPredicate : public RoutineScene, public ::testing::WithParamInterface<UntilCase> {};

// The predicate is not asked when the wait begins, only from the next frame on, so the number of
// checks equals the resume frame: one for a predicate that is true from the start, four for one
// that turns true at frame 4.
TEST_P(UntilPredicate, ChecksOncePerFrameAndResumesOnTheFirstTrueOne) {
    const UntilCase c = GetParam();
    int checks = 0;
    probe.StartRoutine(probe.WaitsUntil("u", [&] {
        ++checks;
        return Frame() >= c.trueFromFrame;
    }));
    // The two extra frames would show a predicate still being checked after the routine has ended.
    Tick(c.resumeFrame + 2);
    EXPECT_EQ(journal, (Journal{{0, "u.start"}, {c.resumeFrame, "u.end"}, {c.resumeFrame, "u.gone"}}));
    EXPECT_EQ(checks, c.resumeFrame);
}

INSTANTIATE_TEST_SUITE_P(Predicates, UntilPredicate,
                         ::testing::Values(UntilCase{"AlreadyTrueStillWaitsAFrame", 0, 1},
                                           UntilCase{"BecomesTrueLater", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineWaits, DueRoutinesResumeInStartOrder) {
    // "b" waits again every frame, "slow" once: the order is that of starting, not of waiting.
    probe.StartRoutine(probe.Steps("b", 3));
    probe.StartRoutine(probe.Waits("slow", 2.0f * kStep));
    const RoutineHandle c = probe.StartRoutine(probe.Steps("c", 3));
    probe.StartRoutine(probe.Waits("fast", kStep));
    Tick();
    // Stopping "c" leaves a gap between "slow" and the later "d", which must run last and not take
    // over the freed place.
    routines().Stop(c);
    probe.StartRoutine(probe.Steps("d", 3));
    journal.clear();
    Tick();
    EXPECT_EQ(journal, (Journal{{2, "b"}, {2, "slow.end"}, {2, "slow.gone"}, {2, "d"}}));
}

// The child's body first runs when the parent starts it at frame 1, so its start entry comes
// before "parent.spawned". Its own next-frame wait is due at frame 2, after the parent, which was
// started earlier.
TEST_F(RoutineWaits, RoutineStartedDuringResumeRunsAtOnceButNotAgainThatFrame) {
    probe.StartRoutine(probe.Spawns("parent", 1, probe.Steps("child", 1)));
    probe.StartRoutine(probe.Steps("later", 1));
    Tick(2);
    EXPECT_EQ(journal, (Journal{{0, "later.start"},
                                {1, "child.start"},
                                {1, "parent.spawned"},
                                {1, "later"},
                                {1, "later.end"},
                                {1, "later.gone"},
                                {2, "parent.end"},
                                {2, "parent.gone"},
                                {2, "child"},
                                {2, "child.end"},
                                {2, "child.gone"}}));
}

}  // namespace
}  // namespace engine::test
