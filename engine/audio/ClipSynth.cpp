/*
 * Renders patches and step loops to mono float samples. Both Render overloads size a silent
 * buffer, let Mix add each layer or note into it, and clamp to -1..1 only once everything is
 * summed. A patch's buffer is long enough for its release tails, while a loop's is exactly its
 * steps long and wraps the tails round to its start.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

// The envelope before its release: up, down to the sustain level, held there.
float Rise(const Envelope& e, float t) {
    // A zero attack or decay fails its comparison, so neither division is reached with zero.
    if (t < e.attack) return t / e.attack;
    const float sinceAttack = t - e.attack;
    if (sinceAttack < e.decay) return 1.0f - (1.0f - e.sustain) * sinceAttack / e.decay;
    return e.sustain;
}

// A note cut short in its attack releases from where it got to, not from the top.
float Level(const Envelope& e, float t, float length) {
    if (t < length) return Rise(e, t);
    if (e.release <= 0.0f) return 0.0f;
    // With attack 0.2, length 0.1 and release 0.1, the note stops at level 0.5, and at t = 0.15 it
    // is halfway down from there, at 0.25.
    return Rise(e, length) * std::max(0.0f, 1.0f - (t - length) / e.release);
}

// A small xorshift: the noise must not depend on anything outside the patch.
class NoiseSource {
public:
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / static_cast<float>(UINT32_MAX) * 2.0f - 1.0f;
    }

private:
    // Must not be zero, as xorshift would then yield zero for ever.
    std::uint32_t state = 0x9E3779B9u;
};

// Phase is the position in the cycle, from 0 up to but not including 1.
float Wave(Waveform wave, float phase, float noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Waveform::Saw:
            return 2.0f * phase - 1.0f;
        case Waveform::Noise:
            return noise;
    }
    return 0.0f;
}

std::size_t SampleCount(float seconds, int sampleRate) {
    return static_cast<std::size_t>(std::ceil(std::max(0.0f, seconds) * static_cast<float>(sampleRate)));
}

}  // namespace

float ClipSynth::Length(const SynthPatch& patch) {
    float end = 0.0f;
    for (const SynthLayer& layer : patch.layers)
        end = std::max(end, layer.start + layer.length + layer.envelope.release);
    return end;
}

void ClipSynth::Mix(const SynthLayer& layer, int sampleRate, bool wrap, std::vector<float>& out) {
    // Also keeps the wrap below from taking a remainder by zero.
    if (out.empty()) return;
    const float rate = static_cast<float>(sampleRate);
    const std::size_t first = SampleCount(layer.start, sampleRate);
    const std::size_t count = SampleCount(layer.length + layer.envelope.release, sampleRate);
    NoiseSource noise;
    float noiseValue = noise.Next();
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = wrap ? (first + i) % out.size() : first + i;
        if (at >= out.size()) break;
        const float t = static_cast<float>(i) / rate;
        // Past the layer's length the sweep stays at 1, so the release holds the final pitch.
        const float sweep = std::min(1.0f, t / layer.length);
        const float frequency = layer.frequency + (layer.sweepTo - layer.frequency) * sweep;
        out[at] += layer.gain * Level(layer.envelope, t, layer.length) * Wave(layer.wave, phase, noiseValue);
        // Adding up phase keeps the wave continuous while the frequency sweeps.
        phase += frequency / rate;
        if (phase >= 1.0f) {
            phase -= std::floor(phase);
            // Noise changes once per cycle, so frequency sets its coarseness: at 440 there are 440
            // new values a second.
            noiseValue = noise.Next();
        }
    }
}

SampleBuffer ClipSynth::Render(const SynthPatch& patch, int sampleRate) {
    SampleBuffer buffer{sampleRate, std::vector<float>(SampleCount(Length(patch), sampleRate), 0.0f)};
    for (const SynthLayer& layer : patch.layers) Mix(layer, sampleRate, false, buffer.samples);
    for (float& s : buffer.samples) s = std::clamp(s, -1.0f, 1.0f);
    return buffer;
}

SampleBuffer ClipSynth::Render(const SynthLoop& loop, int sampleRate) {
    SampleBuffer buffer{
        sampleRate,
        std::vector<float>(SampleCount(loop.stepSeconds * static_cast<float>(loop.steps), sampleRate), 0.0f)};
    for (const SynthLoop::Track& track : loop.tracks) {
        for (std::size_t step = 0; step < track.frequencies.size(); ++step) {
            const float frequency = track.frequencies[step];
            // A frequency of zero or less is a rest.
            if (frequency <= 0.0f) continue;
            // The equal frequencies switch the sweep off. Hold is measured in steps: with steps of
            // 0.25 s, a hold of 2 at step 3 of 4 starts at 0.75 s and sounds on for 0.25 s over
            // the loop's start.
            SynthLayer note{track.wave,
                            loop.stepSeconds * static_cast<float>(step),
                            loop.stepSeconds * track.hold,
                            frequency,
                            frequency,
                            track.envelope,
                            track.gain};
            Mix(note, sampleRate, true, buffer.samples);
        }
    }
    for (float& s : buffer.samples) s = std::clamp(s, -1.0f, 1.0f);
    return buffer;
}

}  // namespace engine
