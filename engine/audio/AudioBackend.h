#pragma once

#include <string>
#include <vector>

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
};

// The scene's default, kept beside the interface the scene includes. It plays nothing: a looping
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
