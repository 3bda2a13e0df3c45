#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The scene's default. It plays nothing: a looping
// voice counts as playing until it is stopped, a one-shot is over as soon as it starts.
class SilentAudioBackend : public AudioBackend {
public:
    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int, float) override {}

private:
    int lastVoice = 0;
    std::vector<int> loopingVoices;
};

}  // namespace engine
