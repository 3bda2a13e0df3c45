/*
 * Owns at most one backend voice at a time, with 0 meaning none.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioBackend.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void AudioPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void AudioPlayer::Play() {
    // Ends the old voice first; otherwise its id would be overwritten and it could no longer be
    // stopped.
    Stop();
    if (clip.empty()) {
        Log::Warning("AudioPlayer on '{}' has no clip to play", object().Name());
        return;
    }
    voice = scene().audio().Play(clip, volume, pitch, loop);
}

void AudioPlayer::Stop() {
    if (voice == 0) return;
    scene().audio().Stop(voice);
    voice = 0;
}

bool AudioPlayer::IsPlaying() const {
    // A one-shot that has finished leaves its id here, so the backend has to be asked.
    return voice != 0 && scene().audio().IsPlaying(voice);
}

void AudioPlayer::SetVolume(float value) {
    volume = value;
    if (voice != 0) scene().audio().SetVolume(voice, value);
}

}  // namespace engine
