#pragma once

#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

// Haptics for the desktop and tests: no motor, just the sequence of pulses asked for.
class RecordingHaptics : public Haptics {
public:
    void LightImpact() override { pulses.push_back(HapticPulse::Light); }
    void MediumImpact() override { pulses.push_back(HapticPulse::Medium); }
    void Success() override { pulses.push_back(HapticPulse::Success); }
    void Failure() override { pulses.push_back(HapticPulse::Failure); }

    const std::vector<HapticPulse>& Pulses() const { return pulses; }
    void Clear() { pulses.clear(); }

private:
    std::vector<HapticPulse> pulses;
};

}  // namespace engine
