/*
 * Tests a backend that accepts calls while its real device is still being opened, and hands them
 * on once the device is there. The fixture starts it with a factory that blocks on a promise, so a
 * test can make early calls for as long as it likes. OpenTheDevice then fulfils the promise and
 * waits, after which the test compares what the device was told with what was asked before and
 * after.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/DeferredAudioBackend.h"
#include "testsupport/HeardAudio.h"

namespace engine {
namespace {

// A backend whose device opens when the test lets it, as a slow audio device would.
class DeferredAudioTest : public ::testing::Test {
protected:
    DeferredAudioTest()
        : audio([this] {
              // Holds the factory back until a test or the destructor fulfils the promise.
              opened.get_future().wait();
              auto made = std::make_unique<testsupport::HeardAudio>();
              // Set while the device is being made, so it stays null until then; the tests read it
              // only after OpenTheDevice.
              device = made.get();
              return std::unique_ptr<AudioBackend>(std::move(made));
          }) {
        audio.Start();
    }
    // A test that stopped early must not leave the worker waiting for ever.
    ~DeferredAudioTest() override {
        // Setting a promise twice throws, so the flag records whether OpenTheDevice has already
        // done it.
        if (!released) opened.set_value();
    }

    void OpenTheDevice() {
        released = true;
        opened.set_value();
        audio.WaitUntilReady();
        ASSERT_NE(device, nullptr);
    }

    // Declared before audio, so it is built earlier and destroyed later than the backend whose
    // factory uses it.
    std::promise<void> opened;
    bool released = false;
    testsupport::HeardAudio* device = nullptr;
    DeferredAudioBackend audio;
};

TEST_F(DeferredAudioTest, LoopsAskedForBeforeTheDeviceStartOnItWithTheirVolume) {
    // Three early requests with three outcomes: a loop that is kept, a loop stopped before the
    // device exists, and a one-shot that would come too late.
    const int music = audio.Play("mainMusic1", 0.5f, 1.0f, true);
    const int stopped = audio.Play("mainMusic2", 1.0f, 1.0f, true);
    const int click = audio.Play("click", 1.0f, 1.0f, false);
    audio.Stop(stopped);
    // The later volume replaces the 0.5 given to Play, so the device should hear 0.25 from the
    // start.
    audio.SetVolume(music, 0.25f);
    EXPECT_FALSE(audio.Poll()) << "the device is still opening";
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(stopped));
    EXPECT_FALSE(audio.IsPlaying(click));

    OpenTheDevice();
    EXPECT_EQ(device->started, std::vector<std::string>{"mainMusic1"}) << "a late one-shot is dropped";
    ASSERT_NE(device->Playing("mainMusic1"), nullptr);
    EXPECT_FLOAT_EQ(device->Playing("mainMusic1")->volume, 0.25f);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_EQ(device->Playing("mainMusic1"), nullptr) << "an early voice's id still reaches its sound";
}

TEST_F(DeferredAudioTest, VoicesStartedOnTheDeviceKeepIdsApartFromTheEarlyOnes) {
    const int early = audio.Play("mainMusic1", 1.0f, 1.0f, true);
    OpenTheDevice();
    const int later = audio.Play("win", 1.0f, 1.0f, false);
    const int loop = audio.Play("mainMusic2", 1.0f, 1.0f, true);
    // If the ids could clash, a Stop or SetVolume meant for one voice would reach the other.
    EXPECT_NE(later, early);
    EXPECT_NE(loop, early);
    EXPECT_NE(later, 0);
    audio.SetVolume(loop, 0.1f);
    EXPECT_FLOAT_EQ(device->Playing("mainMusic2")->volume, 0.1f);
    audio.Stop(later);
    EXPECT_EQ(device->Playing("win"), nullptr);
    EXPECT_NE(device->Playing("mainMusic1"), nullptr) << "stopping a later voice leaves the early one";
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST_F(DeferredAudioTest, ClipsDefinedBeforeTheDeviceReachIt) {
    SampleBuffer samples;
    samples.samples = {0.0f, 0.5f};
    audio.Define("click", samples);
    OpenTheDevice();
    // Early definitions have arrived by the time the wait returns. The one made afterwards shows
    // up at once, with no Poll between.
    EXPECT_EQ(device->defined, std::vector<std::string>{"click"});
    audio.Define("win", samples);
    EXPECT_EQ(device->defined, (std::vector<std::string>{"click", "win"}));
}

}  // namespace
}  // namespace engine
