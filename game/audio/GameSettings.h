#pragma once

#include "engine/event/Event.h"

// The settings switches' announcements. The events carry no value: listeners read the stored switch.
class GameSettings {
public:
    static inline engine::Event<> MusicStatusChanged;
    static inline engine::Event<> SoundStatusChanged;
    static inline engine::Event<> HapticStatusChanged;
};
