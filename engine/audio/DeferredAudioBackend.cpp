/*
 * Holds back audio calls while a worker thread opens the device, then replays on it what still
 * matters. Play, Stop, SetVolume and Define go through Poll first, which adopts the device once
 * the future is ready; until then they work on the early lists. TakeDevice hands those lists over
 * once, and DeviceVoice translates voice ids from then on. Nothing here locks, so calls must come
 * from one thread.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include <chrono>
#include <exception>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/Log.h"

namespace engine {

DeferredAudioBackend::~DeferredAudioBackend() {
    if (opening.valid()) opening.wait();
}

void DeferredAudioBackend::Start() {
    // Taking the result leaves `opening` invalid, so `device` is what prevents a second open
    // afterwards.
    if (opening.valid() || device) return;
    opening = std::async(std::launch::async, opener);
}

bool DeferredAudioBackend::Poll() {
    if (device) return true;
    // The zero wait only asks whether the worker is done, so a frame never blocks here.
    if (!opening.valid() || opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    WaitUntilReady();
    return true;
}

void DeferredAudioBackend::WaitUntilReady() {
    if (device) return;
    Start();
    std::unique_ptr<AudioBackend> opened;
    try {
        // get() rethrows what the opener threw. A throw and a null result both leave `opened` null
        // and end in the silent backend, so `device` is set either way.
        opened = opening.get();
    } catch (const std::exception& e) {
        Log::Warning("The audio device did not open ({}); playing silently", e.what());
    }
    TakeDevice(opened ? std::move(opened) : std::make_unique<SilentAudioBackend>());
}

void DeferredAudioBackend::TakeDevice(std::unique_ptr<AudioBackend> opened) {
    device = std::move(opened);
    // Clips go first, since the loops started below name them.
    for (const auto& [clip, samples] : earlyClips) device->Define(clip, samples);
    earlyClips.clear();
    earlyOnDevice.reserve(early.size());
    for (const EarlyVoice& voice : early) {
        const bool start = voice.loop && voice.playing;
        // One-shots and stopped loops still get an entry, 0, because an id finds its voice by
        // position.
        earlyOnDevice.push_back(start ? device->Play(voice.clip, voice.volume, voice.pitch, true) : 0);
    }
    early.clear();
    early.shrink_to_fit();
}

int DeferredAudioBackend::DeviceVoice(int voice) const {
    const auto earlyIds = static_cast<int>(earlyOnDevice.size());
    if (voice <= 0) return 0;
    // With 3 early voices, Play hands out device voice 5 as 8, and 8 - 3 gives 5 again; ids 1 to 3
    // use the table.
    return voice <= earlyIds ? earlyOnDevice[static_cast<std::size_t>(voice - 1)] : voice - earlyIds;
}

DeferredAudioBackend::EarlyVoice* DeferredAudioBackend::Early(int voice) {
    if (voice <= 0 || voice > static_cast<int>(early.size())) return nullptr;
    return &early[static_cast<std::size_t>(voice - 1)];
}

int DeferredAudioBackend::Play(const std::string& clip, float volume, float pitch, bool loop) {
    if (Poll()) {
        const int voice = device->Play(clip, volume, pitch, loop);
        return voice == 0 ? 0 : voice + static_cast<int>(earlyOnDevice.size());
    }
    early.push_back({clip, volume, pitch, loop, loop});
    return static_cast<int>(early.size());
}

void DeferredAudioBackend::Stop(int voice) {
    if (Poll()) {
        if (const int onDevice = DeviceVoice(voice); onDevice != 0) device->Stop(onDevice);
    } else if (EarlyVoice* waiting = Early(voice)) {
        waiting->playing = false;
    }
}

// Being const, this cannot take the device, so it answers from the early list until another call
// has.
bool DeferredAudioBackend::IsPlaying(int voice) const {
    if (device) {
        const int onDevice = DeviceVoice(voice);
        return onDevice != 0 && device->IsPlaying(onDevice);
    }
    const bool known = voice > 0 && voice <= static_cast<int>(early.size());
    return known && early[static_cast<std::size_t>(voice - 1)].playing;
}

void DeferredAudioBackend::SetVolume(int voice, float volume) {
    if (Poll()) {
        if (const int onDevice = DeviceVoice(voice); onDevice != 0) device->SetVolume(onDevice, volume);
    } else if (EarlyVoice* waiting = Early(voice)) {
        waiting->volume = volume;
    }
}

void DeferredAudioBackend::Define(const std::string& clip, const SampleBuffer& samples) {
    if (Poll()) {
        device->Define(clip, samples);
    } else {
        earlyClips.emplace_back(clip, samples);
    }
}

}  // namespace engine
