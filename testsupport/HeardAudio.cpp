/*
 * Stands in for an audio device by recording calls instead of making sound. A voice stays in the
 * map until Stop, whatever its clip's length, so looping and pitch are ignored.
 */
#include "testsupport/HeardAudio.h"

namespace testsupport {

int HeardAudio::Play(const std::string& clip, float volume, float, bool) {
    started.push_back(clip);
    voices[++lastVoice] = {clip, volume};
    return lastVoice;
}

void HeardAudio::Stop(int voice) {
    voices.erase(voice);
}

bool HeardAudio::IsPlaying(int voice) const {
    return voices.contains(voice);
}

void HeardAudio::SetVolume(int voice, float volume) {
    // Looks the voice up first, so that a stopped one is not brought back.
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

void HeardAudio::Define(const std::string& clip, const engine::SampleBuffer&) {
    defined.push_back(clip);
}

const HeardAudio::Voice* HeardAudio::Playing(const std::string& clip) const {
    for (const auto& [id, voice] : voices) {
        if (voice.clip == clip) return &voice;
    }
    return nullptr;
}

}  // namespace testsupport
