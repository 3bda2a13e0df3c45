#pragma once

#include <coroutine>

#include "engine/time/RoutineHandle.h"
#include "engine/time/RoutinePromise.h"
#include "engine/time/RoutineWait.h"

namespace engine {

// A timed routine: a coroutine that waits with co_await Wait(s), NextFrame(), Until(predicate) and
// Run(child). Write routines as member functions taking their arguments by value, and start them
// with Component::StartRoutine. Until it is started or awaited, a Routine only owns its frame.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Frame = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Frame frame) noexcept : frame(frame) {}
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Gives the frame to the caller, who must destroy it.
    Frame Release() noexcept;

    // Awaiting a routine runs it as a nested call: it starts at once and the parent resumes right
    // after its last step. Destroying the parent's frame destroys it too.
    bool await_ready() const noexcept { return !frame || frame.done(); }
    std::coroutine_handle<> await_suspend(Frame parent) const noexcept;
    void await_resume() const noexcept {}

private:
    Frame frame;
};

// Runs a child routine inside the awaiting one; reads better than awaiting the routine itself.
Routine Run(Routine child);

}  // namespace engine
