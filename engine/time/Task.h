#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;

// A routine that can be cancelled and tells when it ends. It starts at once on its owner (so a routine
// that never waits has finished before anyone could subscribe). Finished(stopped) is raised exactly
// once: false when the routine ran to its end, true when Stop() or the owner's destruction or
// deactivation cut it short. Destroying a running Task stops it and raises nothing. A Task must not
// outlive its scene, nor be destroyed by its own Finished handlers.
class Task : public Object {
public:
    Task(Component& owner, Routine routine);
    ~Task() override;

    void Stop();
    bool Running() const;

    Event<bool> Finished;

private:
    class EndWatch;

    static Routine Drive(Ref<Task> task, Routine routine);
    void End(bool stopped);

    RoutineScheduler& scheduler;
    RoutineHandle handle;
    bool ended = false;
};

}  // namespace engine
