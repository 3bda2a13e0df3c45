#pragma once

#include <vector>

#include "engine/audio/SynthPatch.h"

namespace engine {

// Mono samples, -1 to 1, at a given rate.
struct SampleBuffer {
    int sampleRate = 44100;
    std::vector<float> samples;
};

// Renders authored patches into samples. Deterministic: the same patch gives the same samples, noise
// included, so a clip sounds the same on every start.
class ClipSynth {
public:
    static SampleBuffer Render(const SynthPatch& patch, int sampleRate);
    static SampleBuffer Render(const SynthLoop& loop, int sampleRate);
    // Seconds until the last layer of `patch` has released.
    static float Length(const SynthPatch& patch);

private:
    // Adds `layer` into `out`, wrapping past the end when `wrap` is set.
    static void Mix(const SynthLayer& layer, int sampleRate, bool wrap, std::vector<float>& out);
};

}  // namespace engine
