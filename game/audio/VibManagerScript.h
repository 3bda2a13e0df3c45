#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/Haptics.h"
#include "engine/time/Routine.h"

// Short haptic feedback on game events, unless the player switched haptics off.
class VibManagerScript : public engine::Component {
public:
    enum class VibraionStyles { Light = 0, Medium = 1, Failure = 2, Success = 3 };

    static VibManagerScript* Instance() { return instance.Get(); }

    // After `delay` seconds; the switch is read now, so a pulse asked for before haptics are
    // switched off still plays.
    void Vibrate(VibraionStyles style, float delay);
    // At once, whatever the switch.
    void Vibrate(engine::HapticPulse type);

    static const char* StyleName(VibraionStyles style);

protected:
    void Awake() override;

private:
    engine::Routine DelayedPulse(VibraionStyles style, float delay);

    static inline engine::Ref<VibManagerScript> instance;
};
