#pragma once

#include <coroutine>
#include <cstdint>

namespace engine {

class Routine;
class RoutineScheduler;

// The coroutine state behind a Routine: which scheduler entry it runs under and, for a nested
// routine, the parent that resumes when it ends.
class RoutinePromise {
public:
    // Hands control back to the awaiting parent at the end, or to the scheduler at the top level.
    class EndTransfer {
    public:
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> ending) const noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() noexcept;
    // Suspended at birth so that the scheduler (or the parent) is bound before the first step.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    EndTransfer final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // An exception escaping a routine is a bug; it terminates rather than leave a half-run schedule.
    [[noreturn]] void unhandled_exception() const noexcept;

    void BindTopLevel(RoutineScheduler& owner, std::uint64_t id);
    void BindChild(const RoutinePromise& parentPromise, std::coroutine_handle<> parentFrame);

    RoutineScheduler* Scheduler() const { return scheduler; }
    std::uint64_t EntryId() const { return entryId; }

private:
    RoutineScheduler* scheduler = nullptr;  // outlives every frame it runs: it destroys them
    std::uint64_t entryId = 0;
    std::coroutine_handle<> parent;
};

}  // namespace engine
