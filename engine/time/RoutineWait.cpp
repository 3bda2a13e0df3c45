/*
 * Turns a co_await on a time or a predicate into an armed scheduler entry, which then decides when
 * the routine resumes.
 */
#include "engine/time/RoutineWait.h"

#include <stdexcept>
#include <utility>

#include "engine/time/RoutinePromise.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

RoutineWait::RoutineWait(std::function<bool()> predicate) : predicate(std::move(predicate)) {
    // The parameter of the same name has been moved from, so the check must name the member.
    if (!this->predicate)
        throw std::invalid_argument("engine::Until needs a predicate, got an empty function");
}

void RoutineWait::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const {
    const RoutinePromise& promise = waiting.promise();
    if (RoutineScheduler* scheduler = promise.Scheduler()) {
        // Null tells the scheduler to go by time alone; a predicate wait passes 0 seconds.
        scheduler->Arm(promise.EntryId(), waiting, seconds, predicate ? &predicate : nullptr);
    }
}

RoutineWait Wait(float seconds) {
    return RoutineWait(seconds);
}

RoutineWait NextFrame() {
    return RoutineWait(0.0f);
}

RoutineWait Until(std::function<bool()> predicate) {
    return RoutineWait(std::move(predicate));
}

}  // namespace engine
