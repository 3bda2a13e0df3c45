#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <dlfcn.h>

#include "client/platform/AlsaErrorRoute.h"
#include "client/platform/SdlAudioBackend.h"
#include "engine/log/LogCapture.h"

namespace client {
namespace {

// ALSA itself, as SDL's driver loads it; absent where ALSA is not installed.
class AlsaErrorRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) GTEST_SKIP() << "ALSA is not installed here";
        open = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
        close = reinterpret_cast<PcmClose>(dlsym(alsa, "snd_pcm_close"));
        ASSERT_TRUE(open && close);
    }
    void TearDown() override {
        if (alsa) dlclose(alsa);
    }

    // A device no machine has: ALSA reports it through its error handler, sound card or not.
    void OpenAMissingDevice() {
        void* pcm = nullptr;
        if (open(&pcm, "mergefront_no_such_device", 0, 0) == 0) close(pcm);
    }

    using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
    using PcmClose = int (*)(void* pcm);
    void* alsa = nullptr;
    PcmOpen open = nullptr;
    PcmClose close = nullptr;
};

TEST_F(AlsaErrorRouteTest, ALibraryErrorReachesTheLogNotTheTerminalWhileTheRouteLives) {
    {
        const AlsaErrorRoute route;
        ASSERT_TRUE(route.Routing());
        engine::LogCapture log;
        ::testing::internal::CaptureStderr();
        OpenAMissingDevice();
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(terminal, "");
        EXPECT_TRUE(log.Contains("mergefront_no_such_device")) << "ALSA's line, whole, in the game's log";
        EXPECT_TRUE(log.Warnings().empty() && log.Errors().empty()) << "kept below the console's level";
    }
    // Gone, it leaves ALSA as it found it.
    ::testing::internal::CaptureStderr();
    OpenAMissingDevice();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("mergefront_no_such_device"), std::string::npos);
}

// The launch on this machine: with no sound card ALSA fails to open its default device, and the
// terminal shows the game's one line that it plays silently and nothing of ALSA's.
TEST_F(AlsaErrorRouteTest, AMachineWithoutASoundCardShowsOneLineOnTheTerminal) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    engine::LogCapture log;
    ::testing::internal::CaptureStderr();
    std::unique_ptr<engine::AudioBackend> backend = SdlAudioBackend::Open("/nonexistent-sound-folder");
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    backend.reset();
    unsetenv("SDL_AUDIODRIVER");
    if (!log.Contains("playing silently")) GTEST_SKIP() << "this machine's audio device opened";
    EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
    EXPECT_LE(std::count(terminal.begin(), terminal.end(), '\n'), 1) << terminal;
    EXPECT_TRUE(log.Contains("ALSA ")) << "ALSA's own lines are kept in the log";
}

}  // namespace
}  // namespace client
