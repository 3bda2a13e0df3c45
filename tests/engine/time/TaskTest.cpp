/*
 * Checks that a Task reports the end of its routine through Finished exactly once, with false for
 * a natural end and true for a stop. The fixture builds tasks on the probe and collects the
 * event's arguments in a list, while the journal shows when the coroutine frame was destroyed.
 * Destroying the Task itself is the exception: it ends the routine without raising the event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Task.h"
#include "tests/engine/time/RoutineScene.h"

namespace engine::test {
namespace {

class TaskScene : public RoutineScene {
protected:
    // The Task starts its routine while it is being constructed, so the subscription comes after
    // the first stretch has run. A routine without waits has ended before the listener is
    // attached.
    std::unique_ptr<Task> StartTask(Routine routine) {
        auto task = std::make_unique<Task>(probe, std::move(routine));
        task->Finished.Subscribe(listener, [this](bool stopped) { ends.push_back(stopped); });
        return task;
    }

    Object listener;
    std::vector<bool> ends;  // Finished's argument, once per raise
};

using TaskRun = TaskScene;

TEST_F(TaskRun, RaisesFinishedFalseOnceWhenTheRoutineEnds) {
    auto task = StartTask(probe.Steps("t", 2));
    EXPECT_TRUE(task->Running());
    Tick();
    EXPECT_TRUE(ends.empty());
    Tick();
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(task->Running());
    // Stopping a finished task must not add a second entry, neither at once nor on the following
    // ticks.
    task->Stop();
    Tick(2);
    EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST_F(TaskRun, DestroyingARunningTaskStopsItSilently) {
    auto task = StartTask(probe.Steps("t", 5));
    Tick();
    task.reset();
    // The coroutine frame goes during reset(), still on frame 1, and not on the next tick.
    EXPECT_EQ(journal.back(), (std::pair<std::int64_t, std::string>{1, "t.gone"}));
    EXPECT_EQ(routines().ActiveCount(), 0u);
    Tick();
    EXPECT_TRUE(ends.empty());
}

TEST_F(TaskRun, RoutineThatNeverWaitsHasFinishedWhenTheTaskIsBuilt) {
    auto task = StartTask(probe.Steps("t", 0));
    EXPECT_FALSE(task->Running());
    EXPECT_EQ(journal.back(), (std::pair<std::int64_t, std::string>{0, "t.gone"}));
}

struct TaskStopCase {
    const char* name;
    void (*stop)(Scene& scene, RoutineProbe& probe, Task& task);
};

class TaskStopping : public TaskScene, public ::testing::WithParamInterface<TaskStopCase> {};

TEST_P(TaskStopping, RaisesFinishedTrueExactlyOnce) {
    auto task = StartTask(probe.Steps("t", 100));
    Tick();
    GetParam().stop(scene, probe, *task);
    // Gives the deferred destroy of the owner a frame to take effect; the other two ways have
    // already ended the routine by now.
    Tick();
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(task->Running());
    // Compares the text alone, because the frame differs by case: 1 for a stop or deactivation, 2
    // for a destroyed owner.
    EXPECT_EQ(journal.back().second, "t.gone");
    task->Stop();
    Tick();
    EXPECT_EQ(ends, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TaskStopping,
    ::testing::Values(TaskStopCase{"Stop", [](Scene&, RoutineProbe&, Task& t) { t.Stop(); }},
                      TaskStopCase{"OwnerDestroyed",
                                   [](Scene& s, RoutineProbe& p, Task&) { s.Destroy(p.object()); }},
                      TaskStopCase{"OwnerDeactivated",
                                   [](Scene&, RoutineProbe& p, Task&) { p.object().SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskRun, StopRaisesBeforeItReturns) {
    auto task = StartTask(probe.Steps("t", 100));
    task->Stop();
    // No tick lies between Stop and this check, so the event cannot have been left for the next
    // frame.
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(task->Running());
}

}  // namespace
}  // namespace engine::test
