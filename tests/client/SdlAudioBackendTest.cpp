/*
 * Opens the audio backend on a driver that needs no sound hardware, then checks that a defined
 * clip gets a voice which plays until stopped, while an unknown clip gets 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "client/platform/SdlAudioBackend.h"
#include "engine/audio/ClipSynth.h"
#include "engine/log/LogCapture.h"

namespace client {
namespace {

// SDL's dummy driver: a device that takes samples and plays them nowhere, on any machine.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Open() so that SDL finds it when it picks a driver; the final 1 replaces any
        // value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlAudioBackend::Open("/nonexistent-sound-folder");
    }
    void TearDown() override {
        // The backend goes first, while the variable it was opened under is still set.
        backend.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    std::unique_ptr<engine::AudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, ADefinedClipPlaysAndAMissingOneIsOneLineAndSilence) {
    engine::SampleBuffer tone{22050, std::vector<float>(22050, 0.25f)};
    backend->Define("tone", tone);
    const int voice = backend->Play("tone", 1.0f, 1.0f, true);
    EXPECT_NE(voice, 0);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));

    // Capturing starts only here, so the single expected entry can come only from the two failed
    // requests below.
    engine::LogCapture log;
    EXPECT_EQ(backend->Play("never made", 1.0f, 1.0f, false), 0);
    EXPECT_EQ(backend->Play("never made", 1.0f, 1.0f, false), 0);
    EXPECT_EQ(log.Entries().size(), 1u) << "said once, however often it is asked for";
}

}  // namespace
}  // namespace client
