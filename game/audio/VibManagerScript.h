#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Haptic feedback on game events. The settings switch and the haptics library come with the haptics
// work; until then a request plays nothing.
class VibManagerScript : public engine::Component {
public:
    enum class VibraionStyles { Light = 0, Medium = 1, Failure = 2, Success = 3 };

    static VibManagerScript* Instance() { return instance.Get(); }

    void Vibrate(VibraionStyles style, float delay);

protected:
    void Awake() override { instance = engine::Ref<VibManagerScript>(this); }

private:
    static inline engine::Ref<VibManagerScript> instance;
};
