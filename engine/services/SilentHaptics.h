#pragma once

#include "engine/services/Haptics.h"

namespace engine {

// The scene's default: a device without a motor.
class SilentHaptics : public Haptics {
public:
    void LightImpact() override {}
    void MediumImpact() override {}
    void Success() override {}
    void Failure() override {}
};

}  // namespace engine
