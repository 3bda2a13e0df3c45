#pragma once
// PLACEHOLDER: replaced by the audio backend interface and the silent backend.
namespace engine {
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
};
class SilentAudioBackend : public AudioBackend {};
}  // namespace engine
