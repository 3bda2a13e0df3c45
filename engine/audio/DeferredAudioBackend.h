#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// An audio backend whose device is opened (and its clips made) on a worker thread, so that the first
// frame does not wait for it. Until the device is there, looping voices are kept with their volume and
// start on it once it is; a one-shot asked for meanwhile is dropped, since it would sound late. Voice
// ids stay valid across the change.
class DeferredAudioBackend : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;

    explicit DeferredAudioBackend(Opener opener) : opener(std::move(opener)) {}
    // Waits for the worker, if it is still opening the device.
    ~DeferredAudioBackend() override;
    DeferredAudioBackend(const DeferredAudioBackend&) = delete;
    DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

    // Runs the opener on its worker thread; once only.
    void Start();
    // Takes the device once the worker has opened it and starts the loops asked for meanwhile. Every
    // other call does this too; a frame loop calls it so that the music starts without one. True once
    // the device is in use.
    bool Poll();
    // Blocks until the device is in use (a started worker is waited for).
    void WaitUntilReady();

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void Define(const std::string& clip, const SampleBuffer& samples) override;

private:
    // A voice asked for before the device was there.
    struct EarlyVoice {
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
    };

    void TakeDevice(std::unique_ptr<AudioBackend> opened);
    // The device's voice behind one of ours; 0 for none.
    int DeviceVoice(int voice) const;
    EarlyVoice* Early(int voice);

    Opener opener;
    std::future<std::unique_ptr<AudioBackend>> opening;
    std::unique_ptr<AudioBackend> device;
    std::vector<EarlyVoice> early;  // voice i + 1
    std::vector<std::pair<std::string, SampleBuffer>> earlyClips;
    // After the change: the device's voice for each early one; later voices are the device's own,
    // shifted past the early ids.
    std::vector<int> earlyOnDevice;
};

}  // namespace engine
