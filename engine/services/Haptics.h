#pragma once

namespace engine {

enum class HapticPulse { Light, Medium, Success, Failure };

// The device's haptics library, as the game sees it.
class Haptics {
public:
    virtual ~Haptics() = default;

    // Called once by whoever serves the game's haptics, before the first pattern.
    virtual void Init() {}

    virtual void LightImpact() = 0;
    virtual void MediumImpact() = 0;
    virtual void Success() = 0;
    virtual void Failure() = 0;
};

}  // namespace engine
