#pragma once

#include <string>

#include "engine/audio/SilentAudioBackend.h"

class EventTimeline;

// The simulation's audio: silence, with every sound started put on the run's time line.
class TimelineAudio : public engine::SilentAudioBackend {
public:
    explicit TimelineAudio(EventTimeline& timeline) : timeline(timeline) {}

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;

private:
    EventTimeline& timeline;
};
