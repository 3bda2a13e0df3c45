#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefs.h"
#include "game/core/PrefKeys.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Program.h"

namespace {

// What the window's mixer really played: SDL's disk audio driver writes the mixed device samples
// (16-bit, as the mixer opens the device) to a file while `shot` runs a level under a virtual display.
class DiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MERGEFRONT_BINARY)) GTEST_SKIP() << "the program is not built";
    }

    // The samples of a shot of a level that a bot plays, on a save with the given switches.
    std::vector<std::int16_t> Record(int music, int sound) {
        const std::string save = temp.File("save-" + std::to_string(music) + std::to_string(sound) + ".db");
        const std::string recording = save + ".raw";
        {
            const auto prefs = engine::SqlitePrefs::Open(save);
            prefs->SetInt(PrefKeys::Music, music);
            prefs->SetInt(PrefKeys::Sound, sound);
        }
        const testsupport::ProgramRun run = testsupport::RunShell(
            "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + recording +
            "' xvfb-run -a -s '-screen 0 1280x1024x24' " + testsupport::QuotedMergefront() +
            " shot --audio --bot greedy --frames 600 --seed 7 --save '" + save + "' --out '" +
            temp.File("shot.png") + "' 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(recording, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                                   (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
        return samples;
    }

    static double Rms(const std::vector<std::int16_t>& samples) {
        double sum = 0.0;
        for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
    }

    engine::test::TempDirectory temp;
};

struct Switches {
    const char* name;
    int music;
    int sound;
    bool audible;
};

TEST_F(DiskAudioTest, ALevelIsHeardUnlessBothSwitchesAreOff) {
    for (const Switches& c :
         {Switches{"both on", 0, 0, true}, Switches{"the level's sounds alone", 1, 0, true},
          Switches{"both off", 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int16_t> samples = Record(c.music, c.sound);
        // A second of stereo samples at least: the driver writes in real time while the level runs.
        ASSERT_GT(samples.size(), 44100u);
        if (c.audible) {
            EXPECT_GT(Rms(samples), 0.02);
        } else {
            EXPECT_EQ(Rms(samples), 0.0);
        }
    }
}

}  // namespace
