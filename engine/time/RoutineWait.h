#pragma once

#include <coroutine>
#include <functional>

namespace engine {

class RoutinePromise;

// What a routine waits for: a time span, or a condition checked once per frame. Every wait lasts at
// least until the next frame. It lives in the waiting frame, so the scheduler may point at it.
class RoutineWait {
public:
    explicit RoutineWait(float seconds) : seconds(seconds) {}
    explicit RoutineWait(std::function<bool()> predicate);

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const;
    void await_resume() const noexcept {}

private:
    float seconds = 0.0f;
    std::function<bool()> predicate;
};

// Resumes on the first frame at which at least `seconds` of scene time have passed; zero, negative
// or NaN waits for the next frame.
RoutineWait Wait(float seconds);
RoutineWait NextFrame();
// Resumes on the first later frame at which the predicate holds; it is checked once per frame.
RoutineWait Until(std::function<bool()> predicate);

}  // namespace engine
