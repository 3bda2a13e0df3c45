#pragma once
// PLACEHOLDER: replaced by the coroutine routine implementation.
#include <cstddef>
#include "engine/time/Routine.h"
namespace engine {
class Component;
class RoutineScheduler {
public:
    RoutineHandle Start(Component&, Routine) { return {}; }
    void Stop(const RoutineHandle&) {}
    void StopOwnedBy(const Component&) {}
    void ResumeDue() {}
    std::size_t ActiveCount() const { return 0; }
};
}  // namespace engine
