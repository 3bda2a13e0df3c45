#include "engine/time/Task.h"

#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

// Lives in the driving frame: if the frame goes before the routine completed, the routine was stopped.
class Task::EndWatch {
public:
    explicit EndWatch(Ref<Task> task) : task(std::move(task)) {}
    ~EndWatch() {
        if (!completed) Notify(true);
    }
    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

    void Complete() {
        completed = true;
        Notify(false);
    }

private:
    void Notify(bool stopped) const {
        if (Task* t = task.Get()) t->End(stopped);
    }

    Ref<Task> task;
    bool completed = false;
};

Task::Task(Component& owner, Routine routine) : scheduler(owner.scene().routines()) {
    // Started in the body: a routine that ends at once raises Finished, which must exist by then.
    handle = scheduler.Start(owner, Drive(Ref<Task>(*this), std::move(routine)));
}

Task::~Task() {
    ended = true;  // the event goes with this task: nothing to raise
    scheduler.Stop(handle);
}

void Task::Stop() {
    scheduler.Stop(handle);
}

bool Task::Running() const {
    return !ended && scheduler.IsRunning(handle);
}

Routine Task::Drive(Ref<Task> task, Routine routine) {
    EndWatch watch(std::move(task));
    co_await Run(std::move(routine));
    watch.Complete();
}

void Task::End(bool stopped) {
    if (ended) return;
    ended = true;
    Finished.Raise(stopped);
}

}  // namespace engine
