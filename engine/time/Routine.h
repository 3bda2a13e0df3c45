#pragma once
// PLACEHOLDER: replaced by the coroutine routine implementation.
#include <cstdint>
namespace engine {
class Routine {};
class RoutineHandle {
public:
    std::uint64_t id = 0;
};
}  // namespace engine
