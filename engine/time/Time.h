#pragma once

#include <cstdint>

namespace engine {

// Reads the current scene's clock, for code that has no scene at hand.
class Time {
public:
    static float DeltaTime();
    static float Now();
    static std::int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
