/*
 * Turns requests for haptic feedback into calls on the scene's haptics device. A request by style
 * is checked against the stored switch, waits out its delay in a routine, and is then mapped to a
 * pulse and passed to the other Vibrate overload. That overload reads no switch, so calling it
 * directly skips both the check and the wait.
 */
#include "game/audio/VibManagerScript.h"

#include "engine/scene/Scene.h"
#include "engine/time/RoutineWait.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"

namespace {

constexpr int kHapticsOff = 1;

engine::HapticPulse PulseOf(VibManagerScript::VibraionStyles style) {
    switch (style) {
        case VibManagerScript::VibraionStyles::Light:
            return engine::HapticPulse::Light;
        case VibManagerScript::VibraionStyles::Medium:
            return engine::HapticPulse::Medium;
        case VibManagerScript::VibraionStyles::Failure:
            return engine::HapticPulse::Failure;
        case VibManagerScript::VibraionStyles::Success:
            return engine::HapticPulse::Success;
    }
    // Reached only by a value outside the enum, which is played as a medium pulse; StyleName falls
    // back the same way.
    return engine::HapticPulse::Medium;
}

}  // namespace

const char* VibManagerScript::StyleName(VibraionStyles style) {
    switch (style) {
        case VibraionStyles::Light:
            return "Light";
        case VibraionStyles::Medium:
            return "Medium";
        case VibraionStyles::Failure:
            return "Failure";
        case VibraionStyles::Success:
            return "Success";
    }
    return "Medium";
}

void VibManagerScript::Awake() {
    // A later duplicate destroys its whole object and returns, so the first instance stays
    // registered and Init is not called again from here.
    if (instance && instance.Get() != this) {
        scene().Destroy(object());
        return;
    }
    instance = engine::Ref<VibManagerScript>(this);
    scene().haptics().Init();
}

void VibManagerScript::Vibrate(VibraionStyles style, float delay) {
    // A switch never stored reads as 0, which leaves haptics on.
    if (PlayerPrefs::GetInt(PrefKeys::Haptic, 0) == kHapticsOff) return;
    StartRoutine(DelayedPulse(style, delay));
}

engine::Routine VibManagerScript::DelayedPulse(VibraionStyles style, float delay) {
    co_await engine::Wait(delay);
    Vibrate(PulseOf(style));
}

void VibManagerScript::Vibrate(engine::HapticPulse type) {
    engine::Haptics& device = scene().haptics();
    switch (type) {
        case engine::HapticPulse::Light:
            device.LightImpact();
            break;
        case engine::HapticPulse::Medium:
            device.MediumImpact();
            break;
        case engine::HapticPulse::Success:
            device.Success();
            break;
        case engine::HapticPulse::Failure:
            device.Failure();
            break;
    }
}
