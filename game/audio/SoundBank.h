#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SynthPatch.h"

// The authored sounds and music, as synthesis parameters. Each sound's clip id is its name; the
// music tracks' ids are their field names.
struct SoundBank {
    struct SoundDef {
        std::string name;
        engine::SynthPatch patch;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool isSFX = true;
    };

    static constexpr const char* kMainMusic1 = "mainMusic1";
    static constexpr const char* kMainMusic2 = "mainMusic2";

    int sampleRate = 44100;
    std::vector<SoundDef> sounds;
    engine::SynthLoop mainMusic1;
    engine::SynthLoop mainMusic2;
    int musicAtStart = 0;  // the track that starts with the game, 1 or 2; 0 for none

    // Every clip, synthesised: the sounds, then the two music tracks.
    std::vector<std::pair<std::string, engine::SampleBuffer>> Render() const;
};
