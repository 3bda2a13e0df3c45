/*
 * Checks how a routine that waits for another shares its timing and its lifetime. The probe's
 * routines write frame numbers and events to the journal, and each test compares it as a whole, so
 * an event in the wrong frame or order fails. Starting a routine runs it up to its first wait
 * without a Tick; each Tick then moves one frame on.
 */
#include <gtest/gtest.h>

#include "tests/engine/time/RoutineScene.h"

namespace engine::test {
namespace {

using RoutineNesting = RoutineScene;

TEST_F(RoutineNesting, ChildStartsAtOnceAndParentResumesInTheFrameItEnds) {
    // The child is created first, as an argument, yet "parent.start" comes first: a routine's body
    // doesn't run until it is started or awaited.
    probe.StartRoutine(probe.Calls("parent", probe.Steps("child", 2)));
    EXPECT_EQ(journal, (Journal{{0, "parent.start"}, {0, "child.start"}}));
    // The child needs two frames and the parent ends in the second, not one later. The third Tick
    // adds nothing.
    Tick(3);
    EXPECT_EQ(journal, (Journal{{0, "parent.start"},
                                {0, "child.start"},
                                {1, "child"},
                                {2, "child"},
                                {2, "child.end"},
                                {2, "child.gone"},
                                {2, "parent.end"},
                                {2, "parent.gone"}}));
    EXPECT_EQ(routines().ActiveCount(), 0u);
}

TEST_F(RoutineNesting, ChildThatNeverWaitsLetsTheParentGoOnWithoutWaiting) {
    // With zero frames the child reaches no wait, so everything finishes inside StartRoutine at
    // frame 0.
    probe.StartRoutine(probe.Calls("parent", probe.Steps("child", 0)));
    EXPECT_EQ(journal, (Journal{{0, "parent.start"},
                                {0, "child.start"},
                                {0, "child.end"},
                                {0, "child.gone"},
                                {0, "parent.end"},
                                {0, "parent.gone"}}));
}

TEST_F(RoutineNesting, WaitsInsideDeepNestingKeepTheirTiming) {
    probe.StartRoutine(
        probe.Calls("outer", probe.Calls("middle", probe.Calls("inner", probe.Waits("leaf", 0.1f)))));
    // Eleven frames leave the leaf waiting and the twelfth ends it. All three callers then finish
    // in frame 12 too; losing a frame at each level would put the outer end at 15.
    Tick(11);
    EXPECT_EQ(journal.back(), (std::pair<std::int64_t, std::string>{0, "leaf.start"}));
    Tick();
    EXPECT_EQ(journal, (Journal{{0, "outer.start"},
                                {0, "middle.start"},
                                {0, "inner.start"},
                                {0, "leaf.start"},
                                {12, "leaf.end"},
                                {12, "leaf.gone"},
                                {12, "inner.end"},
                                {12, "inner.gone"},
                                {12, "middle.end"},
                                {12, "middle.gone"},
                                {12, "outer.end"},
                                {12, "outer.gone"}}));
}

TEST_F(RoutineNesting, StoppingTheParentDestroysTheWaitingChild) {
    const RoutineHandle parent = probe.StartRoutine(probe.Calls("parent", probe.Steps("child", 5)));
    Tick();
    // Stopping takes effect at once, child before parent. There is no ".end" for either, because
    // destroying a suspended coroutine runs only the destructors of its locals.
    routines().Stop(parent);
    EXPECT_EQ(
        journal,
        (Journal{
            {0, "parent.start"}, {0, "child.start"}, {1, "child"}, {1, "child.gone"}, {1, "parent.gone"}}));
    // The child had four steps left, so five more frames would show them if it were still alive.
    Tick(5);
    EXPECT_EQ(journal.size(), 5u) << "neither resumes again";
}

}  // namespace
}  // namespace engine::test
