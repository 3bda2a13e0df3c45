#pragma once

#include <cstdint>

namespace engine {

// Names one started routine. A default handle names none; a handle outlives its routine harmlessly.
class RoutineHandle {
public:
    RoutineHandle() = default;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::uint64_t id) : id(id) {}

    std::uint64_t id = 0;
};

}  // namespace engine
