#pragma once

#include <string>

#include "engine/audio/ClipSynth.h"

namespace engine {

// Where sounds go: the client's audio device, or silence in the simulation and the tests.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Returns the voice playing the clip, or 0 when none could be started.
    virtual int Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Makes `clip` play these samples. A backend that plays nothing has no use for them.
    virtual void Define(const std::string& /*clip*/, const SampleBuffer& /*samples*/) {}
};

}  // namespace engine
