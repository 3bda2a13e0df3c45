#pragma once

#include <cstdint>

namespace engine {

// The frame clock of one scene. Scene time only moves through Scene::Tick.
class Clock {
public:
    void Advance(float dt) {
        deltaTime = dt;
        time += dt;
        preciseTime += dt;
        ++frameCount;
    }

    float DeltaTime() const { return deltaTime; }
    float Time() const { return time; }
    // The same time summed in double: a float sum drifts by whole frames within a long session, which
    // schedules that count frames (routine waits) cannot afford.
    double PreciseTime() const { return preciseTime; }
    std::int64_t FrameCount() const { return frameCount; }
    // The rate of a scene that has not been given one.
    static constexpr int kDefaultFrameRate = 120;

    int TargetFrameRate() const { return targetFrameRate; }
    // A rate below 1 has no step; it falls back to the default.
    void SetTargetFrameRate(int fps) { targetFrameRate = fps > 0 ? fps : kDefaultFrameRate; }
    // The fixed step the simulation runs at.
    float FixedStep() const { return 1.0f / static_cast<float>(targetFrameRate); }

private:
    float deltaTime = 0.0f;
    float time = 0.0f;
    double preciseTime = 0.0;
    std::int64_t frameCount = 0;
    int targetFrameRate = kDefaultFrameRate;
};

}  // namespace engine
