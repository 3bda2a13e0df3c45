#pragma once

#include <cstdint>

#include "engine/services/Haptics.h"

struct _SDL_GameController;

namespace client {

// Haptics on the desktop: each pattern as a rumble of the first game controller that can rumble;
// nothing when there is none. A controller plugged in later is picked up by the next pulse.
class ControllerRumble : public engine::Haptics {
public:
    ControllerRumble() = default;
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void Init() override;
    void LightImpact() override;
    void MediumImpact() override;
    void Success() override;
    void Failure() override;

private:
    // Motor strengths 0 to 1 (the heavy low-frequency one, the light high-frequency one).
    void Rumble(float low, float high, std::uint32_t milliseconds);
    bool FindController();

    bool available = false;
    _SDL_GameController* controller = nullptr;
};

}  // namespace client
