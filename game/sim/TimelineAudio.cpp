/*
 * Notes the clip's name, then leaves the returned value to the silent backend.
 */
#include "game/sim/TimelineAudio.h"

#include "game/sim/EventTimeline.h"

int TimelineAudio::Play(const std::string& clip, float volume, float pitch, bool loop) {
    timeline.RecordSound(clip);
    return SilentAudioBackend::Play(clip, volume, pitch, loop);
}
