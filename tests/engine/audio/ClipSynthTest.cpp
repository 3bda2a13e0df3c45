/*
 * Renders short patches and a music loop to samples and measures them instead of comparing them
 * with stored audio. Peak shows where sound lies and how loud it is, while ZeroCrossings stands in
 * for pitch. At 8000 samples a second the ranges below turn directly into times, for instance
 * sample 2000 is 0.25 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace engine {
namespace {

constexpr int kRate = 8000;

int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
    return crossings;
}

float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(ClipSynthTest, ALayerLastsUntilItsReleaseEndsAndFollowsItsEnvelope) {
    // Start 0.1 s, length 0.2 s and release 0.1 s add up to 0.4 s, or 3200 samples. Sustain 0.5
    // times gain 0.8 gives the held peak of 0.4.
    SynthPatch patch{{{Waveform::Square, 0.1f, 0.2f, 200.0f, 200.0f, {0.0f, 0.0f, 0.5f, 0.1f}, 0.8f}}};
    const SampleBuffer clip = ClipSynth::Render(patch, kRate);
    ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(0.4f * kRate));
    EXPECT_EQ(Peak(clip.samples, 0, 790), 0.0f) << "silent before its start";
    EXPECT_NEAR(Peak(clip.samples, 1000, 2000), 0.4f, 1e-4f) << "held at the sustain level times the gain";
    // The release runs from sample 2400 to 3200. At 3000 a quarter of it is left, about 0.1 on a
    // straight fade, just under the limit of 0.104.
    EXPECT_LT(Peak(clip.samples, 3000, 3200), 0.4f * 0.26f) << "fading over the release";
}

TEST(ClipSynthTest, ASweepRisesInPitchAndNoiseRepeatsExactly) {
    SynthPatch sweep{{{Waveform::Sine, 0.0f, 1.0f, 100.0f, 400.0f, {}, 0.5f}}};
    const SampleBuffer clip = ClipSynth::Render(sweep, kRate);
    EXPECT_LT(ZeroCrossings(clip.samples, 0, 2000), ZeroCrossings(clip.samples, 6000, 8000));
    SynthPatch noise{{{Waveform::Noise, 0.0f, 0.2f, 4000.0f, 4000.0f, {}, 0.5f}}};
    EXPECT_EQ(ClipSynth::Render(noise, kRate).samples, ClipSynth::Render(noise, kRate).samples);
    EXPECT_GT(Peak(ClipSynth::Render(noise, kRate).samples, 0, 1600), 0.2f);
}

TEST(ClipSynthTest, AMusicLoopIsItsStepsLongAndALastNotesReleaseWrapsToTheStart) {
    SynthLoop loop;
    loop.stepSeconds = 0.25f;
    loop.steps = 4;
    // Four steps of 0.25 s make 8000 samples. The one note sits on the last step, 6000 to 8000,
    // and its 0.2 s release wraps round to samples 0 to 1600, so 1700 to 5900 is silent.
    loop.tracks.push_back(
        {Waveform::Triangle, {0.0f, 0.0f, 1.0f, 0.2f}, 0.5f, 1.0f, {0.0f, 0.0f, 0.0f, 300.0f}});
    const SampleBuffer clip = ClipSynth::Render(loop, kRate);
    ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(kRate));
    EXPECT_GT(Peak(clip.samples, 0, 400), 0.1f) << "the tail sounds at the loop's start, so it has no seam";
    EXPECT_EQ(Peak(clip.samples, 1700, 5900), 0.0f);
    EXPECT_GT(Peak(clip.samples, 6000, 8000), 0.4f);
}

}  // namespace
}  // namespace engine
