/*
 * Synthesises the authored sounds and both music tracks into sample buffers, each paired with the
 * clip id that AudioManager's entries refer to.
 */
#include "game/audio/SoundBank.h"

std::vector<std::pair<std::string, engine::SampleBuffer>> SoundBank::Render() const {
    std::vector<std::pair<std::string, engine::SampleBuffer>> clips;
    // Two extra places for the music tracks.
    clips.reserve(sounds.size() + 2);
    for (const SoundDef& sound : sounds)
        clips.emplace_back(sound.name, engine::ClipSynth::Render(sound.patch, sampleRate));
    clips.emplace_back(kMainMusic1, engine::ClipSynth::Render(mainMusic1, sampleRate));
    clips.emplace_back(kMainMusic2, engine::ClipSynth::Render(mainMusic2, sampleRate));
    return clips;
}
