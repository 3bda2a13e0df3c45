#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Clock;
class Component;

// Runs a scene's routines. Each frame, after the Updates, ResumeDue resumes the routines whose wait
// is over, in the order they were started. A routine belongs to the component that started it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. An owner that is inactive or being destroyed
    // runs nothing: its routine is dropped with a warning and the handle names none.
    RoutineHandle Start(Component& owner, Routine routine);
    // Destroys the routine's frame, nested routines included; a finished or empty handle is a no-op.
    // A routine stopped while it runs (itself, or from a routine it started) ends at its next wait.
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(const Component& owner);
    void ResumeDue();

    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t ActiveCount() const { return liveCount; }

private:
    friend class RoutineWait;

    // One top-level routine. Kept small and in start order: the per-frame sweep reads only this.
    struct Entry {
        std::uint64_t id;
        const Component* owner;        // identity only: the scene stops its routines before it goes
        Routine::Frame root;           // owned; null once destroyed
        std::coroutine_handle<> leaf;  // the innermost frame, the one waiting
        double resumeAt;
        std::int64_t waitFrame;              // the frame the wait began in; resuming needs a later one
        const std::function<bool()>* until;  // lives in the waiting frame
        bool alive;
        bool executing;
    };

    void Arm(std::uint64_t id, std::coroutine_handle<> leaf, float seconds,
             const std::function<bool()>* until);
    static bool WaitIsOver(const Entry& entry, double now, std::int64_t frame);
    // Resumes a routine whose wait is over, once its predicate (if any) holds.
    void ResumeIfReady(std::size_t index);
    void Resume(std::size_t index);
    bool SettleAfterRun(std::size_t index);
    void Kill(std::size_t index);
    // The entry's index, or entries.size() when no entry has this id.
    std::size_t IndexOf(std::uint64_t id) const;
    void BeginPass() { ++passDepth; }
    void EndPass();

    const Clock& clock;
    std::vector<Entry> entries;  // ascending ids, since ids only grow
    std::uint64_t lastId = 0;
    std::size_t liveCount = 0;
    std::size_t resumingIndex = 0;  // the innermost entry being resumed, to find it without a search
    int passDepth = 0;              // entries are only erased outside every pass, so indices stay valid
    bool hasDead = false;
};

}  // namespace engine
