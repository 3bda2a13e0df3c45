#pragma once

#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is the level held after the decay, 0 to 1.
struct Envelope {
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;
};

// One voice of a sound: a wave whose frequency sweeps from `frequency` to `sweepTo` over `length`
// seconds (noise changes value `frequency` times a second), shaped by the envelope, which releases
// after `length`.
struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;
    float length = 0.1f;
    float frequency = 440.0f;
    float sweepTo = 440.0f;
    Envelope envelope;
    float gain = 0.5f;
};

// A one-shot sound: its layers mixed; it lasts until the last layer has released.
struct SynthPatch {
    std::vector<SynthLayer> layers;
};

// A music loop: tracks of notes on a grid of equal steps. A note's release runs on past the end of
// the loop into its start, so the loop repeats without a seam.
struct SynthLoop {
    struct Track {
        Waveform wave = Waveform::Triangle;
        Envelope envelope;
        float gain = 0.2f;
        float hold = 1.0f;               // how many steps a note sounds before it releases
        std::vector<float> frequencies;  // one per step, 0 for a rest
    };

    float stepSeconds = 0.25f;
    int steps = 16;
    std::vector<Track> tracks;
};

}  // namespace engine
