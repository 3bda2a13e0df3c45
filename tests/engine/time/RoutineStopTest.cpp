/*
 * Pins down how a routine ends before its script is done: through its handle, through its owner,
 * from inside itself or another routine, or along with the scheduler. The tests start scripted
 * routines on the fixture's probe, tick the scene and compare the journal, whose entries pair a
 * frame number with a text. A ".gone" entry marks the frame in which the coroutine frame was
 * destroyed, so its position shows whether destruction was immediate or put off. The order of
 * entries within one frame matters as much as the frame numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/log/LogCapture.h"
#include "tests/engine/time/RoutineScene.h"

namespace engine::test {
namespace {

// The action is a plain function pointer, so the lambdas that fill it cannot capture and must get
// everything they touch as arguments.
struct StopCase {
    const char* name;
    void (*stop)(Scene& scene, RoutineProbe& probe, const RoutineHandle& handle);
    std::int64_t lastStepFrame;  // a deferred destroy lets the routine take the frame's step first
};

class RoutineStopping : public RoutineScene, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopping, DestroysTheFrameAndNeverResumes) {
    const StopCase c = GetParam();
    const RoutineHandle handle = probe.StartRoutine(probe.Steps("a", 100));
    // A case may destroy the holder, so the later reactivation goes through this Ref and its null
    // check instead of the fixture's reference.
    const Ref<SceneObject> owner(holder);
    // Frame 1 gives the routine its first step. The stop then falls between frames 1 and 2, so an
    // immediate end is logged on frame 1 and a deferred one on frame 2.
    Tick();
    c.stop(scene, probe, handle);
    Tick();
    const Journal steps{{0, "a.start"}, {1, "a"}, {2, "a"}};
    // Takes the start entry plus one step per frame: with lastStepFrame 1 that is "a.start" and
    // the step of frame 1, with 2 also the step of frame 2.
    Journal expected(steps.begin(), steps.begin() + 1 + c.lastStepFrame);
    expected.emplace_back(c.lastStepFrame, "a.gone");
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(routines().IsRunning(handle));
    EXPECT_EQ(routines().ActiveCount(), 0u);
    if (SceneObject* o = owner.Get()) o->SetActive(true);
    Tick(3);
    EXPECT_EQ(journal, expected) << "reactivating the owner does not bring it back";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopping,
    ::testing::Values(
        StopCase{"StopByHandle",
                 [](Scene& s, RoutineProbe&, const RoutineHandle& h) { s.routines().Stop(h); }, 1},
        StopCase{"StopAllRoutines",
                 [](Scene&, RoutineProbe& p, const RoutineHandle&) { p.StopAllRoutines(); }, 1},
        StopCase{"OwnerDeactivated",
                 [](Scene&, RoutineProbe& p, const RoutineHandle&) { p.object().SetActive(false); }, 1},
        StopCase{"ParentDeactivated",
                 [](Scene& s, RoutineProbe& p, const RoutineHandle&) {
                     SceneObject& parent = s.CreateObject("parent");
                     p.transform().SetParent(&parent.transform(), false);
                     // The holder itself is not switched off here; it turns inactive through its
                     // new parent, which must end the routine just as promptly.
                     parent.SetActive(false);
                 },
                 1},
        StopCase{"OwnerObjectDestroyed",
                 [](Scene& s, RoutineProbe& p, const RoutineHandle&) { s.Destroy(p.object()); }, 2},
        StopCase{"OwnerComponentDestroyed",
                 [](Scene& s, RoutineProbe& p, const RoutineHandle&) { s.Destroy(p); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

using RoutineStop = RoutineScene;

TEST_F(RoutineStop, StoppingItselfEndsAtItsNextWait) {
    // The handle is stored after StartRoutine returns, which is early enough because the routine
    // waits one frame before it reads stopTarget. A running coroutine cannot be destroyed under
    // its own feet, so it still writes "s.stopped" and goes at its next wait, without "s.end".
    probe.stopTarget = probe.StartRoutine(probe.StopsTarget("s", 1));
    Tick(3);
    EXPECT_EQ(journal, (Journal{{1, "s.stopped"}, {1, "s.gone"}}));
    EXPECT_EQ(routines().ActiveCount(), 0u);
}

TEST_F(RoutineStop, StoppingALaterRoutineKeepsItFromResumingThatFrame) {
    probe.StartRoutine(probe.StopsTarget("s", 1));
    probe.stopTarget = probe.StartRoutine(probe.Steps("v", 5));
    Tick(3);
    // Both are due on frame 1 and "s" resumes first. "v" is suspended at that moment, so it is
    // destroyed inside the Stop call: "v.gone" comes before "s.stopped" and no "v" step appears.
    EXPECT_EQ(journal,
              (Journal{{0, "v.start"}, {1, "v.gone"}, {1, "s.stopped"}, {2, "s.end"}, {2, "s.gone"}}));
}

TEST_F(RoutineStop, RoutineStartedByAnotherCanStopItWhileItRuns) {
    // "p" is still on the call stack when "s", which it has just started, stops it. It therefore
    // runs on to "p.spawned" and is destroyed at its next wait, while "s" lives to frame 2.
    probe.stopTarget = probe.StartRoutine(probe.Spawns("p", 1, probe.StopsTarget("s", 0)));
    Tick(3);
    EXPECT_EQ(journal,
              (Journal{{1, "s.stopped"}, {1, "p.spawned"}, {1, "p.gone"}, {2, "s.end"}, {2, "s.gone"}}));
}

TEST_F(RoutineStop, PredicateThatStopsItsOwnRoutineEndsIt) {
    // The routine is stopped while its own predicate is being checked. The true that comes back
    // must not resume it, hence no "u.end" in the journal.
    probe.StartRoutine(probe.WaitsUntil("u", [this] {
        probe.StopAllRoutines();
        return true;
    }));
    Tick(2);
    EXPECT_EQ(journal, (Journal{{0, "u.start"}, {1, "u.gone"}}));
}

TEST_F(RoutineStop, StaleAndEmptyHandlesAreHarmless) {
    const RoutineHandle none;
    const RoutineHandle finished = probe.StartRoutine(probe.Steps("done", 0));
    // Started after "done" has ended, so this routine shows that stopping a stale handle, even
    // twice, leaves others alone.
    probe.StartRoutine(probe.Steps("a", 2));
    routines().Stop(none);
    routines().Stop(finished);
    routines().Stop(finished);
    EXPECT_FALSE(none);
    EXPECT_FALSE(routines().IsRunning(none));
    EXPECT_FALSE(routines().IsRunning(finished));
    EXPECT_EQ(routines().ActiveCount(), 1u);
    Tick(2);
    EXPECT_EQ(journal.back(), (std::pair<std::int64_t, std::string>{2, "a.gone"}));
}

TEST_F(RoutineStop, InactiveOwnerStartsNothingAndSaysSo) {
    LogCapture log;
    holder.SetActive(false);
    const RoutineHandle handle = probe.StartRoutine(probe.Steps("a", 1));
    EXPECT_FALSE(handle);
    // The body is not entered at all: there is not even an "a.start".
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(routines().ActiveCount(), 0u);
    EXPECT_TRUE(log.Contains("'holder' is inactive")) << testing::PrintToString(log.Lines());
}

TEST_F(RoutineStop, DestroyingTheSchedulerDestroysEveryFrame) {
    // A second scheduler on the scene's clock, which the scene does not tick, so the entries stay
    // on frame 0.
    auto scheduler = std::make_unique<RoutineScheduler>(scene.clock());
    scheduler->Start(probe, probe.Calls("parent", probe.Steps("child", 5)));
    scheduler->Start(probe, probe.Waits("w", 1.0f));
    journal.clear();
    scheduler.reset();
    // A nested routine goes before the one that awaits it, and the outer routines go in the order
    // they were started.
    EXPECT_EQ(journal, (Journal{{0, "child.gone"}, {0, "parent.gone"}, {0, "w.gone"}}));
}

using RoutineDeathTest = RoutineScene;

// The statement dies in a child process, so the parent's state is untouched. Googletest runs
// suites whose names end in DeathTest ahead of the others.
TEST_F(RoutineDeathTest, EmptyUntilPredicateTerminatesNamingTheFault) {
    EXPECT_DEATH(probe.StartRoutine(probe.WaitsUntil("u", nullptr)), "Until needs a predicate");
}

}  // namespace
}  // namespace engine::test
