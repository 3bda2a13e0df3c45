/*
 * Carries the scheduler and entry id down a chain of nested routines, and control back up it as
 * each one ends.
 */
#include "engine/time/RoutinePromise.h"

#include <exception>

#include "engine/time/Routine.h"

namespace engine {

std::coroutine_handle<> RoutinePromise::EndTransfer::await_suspend(
    std::coroutine_handle<RoutinePromise> ending) const noexcept {
    const std::coroutine_handle<> parent = ending.promise().parent;
    // A null handle must not be resumed, so a top-level routine, having no parent, transfers to a
    // no-op and resume() returns to its caller.
    return parent ? parent : std::noop_coroutine();
}

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::unhandled_exception() const noexcept {
    std::terminate();
}

void RoutinePromise::BindTopLevel(RoutineScheduler& owner, std::uint64_t id) {
    scheduler = &owner;
    entryId = id;
}

void RoutinePromise::BindChild(const RoutinePromise& parentPromise, std::coroutine_handle<> parentFrame) {
    scheduler = parentPromise.scheduler;
    entryId = parentPromise.entryId;
    parent = parentFrame;
}

}  // namespace engine
