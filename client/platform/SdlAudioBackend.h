#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace client {

class AlsaErrorRoute;

// The engine's audio backend on SDL2_mixer: a clip id plays the samples defined for it, or else
// <sound folder>/<id>.ogg or .wav, on a free channel. Pitch is not applied (SDL_mixer has no resampling per
// channel).
class SdlAudioBackend : public engine::AudioBackend {
public:
    // The device backend, or the silent one (with one log line) when no audio device opens.
    static std::unique_ptr<engine::AudioBackend> Open(const std::string& soundFolder);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    // A defined clip takes the place of a file of the same id. One that SDL refuses is one warning,
    // and silence.
    void Define(const std::string& clip, const engine::SampleBuffer& samples) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    SdlAudioBackend(std::string soundFolder, std::unique_ptr<AlsaErrorRoute> route);
    // Cached; null (logged once per clip) when the clip has no file.
    Mix_Chunk* Load(const std::string& clip);
    int ChannelOf(int voice) const;

    // First, so that it is the last to go: the device closes while ALSA's messages still reach the log.
    std::unique_ptr<AlsaErrorRoute> alsaErrors;
    std::string folder;
    std::unordered_map<std::string, Chunk> chunks;
    std::vector<int> channelVoices;  // the voice each channel last started
    int lastVoice = 0;
};

}  // namespace client
