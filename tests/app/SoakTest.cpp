#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/ChildRun.h"
#include "testsupport/Program.h"

// A long simulation with each bot runs to its end with the memory of a short one and no warning
// beyond the game's own analytics lines. 300 levels by default; MERGEFRONT_FULL=1 plays 10,000.
namespace {

// The game logs its analytics calls at warning and error level on purpose; nothing else may show.
bool Expected(const std::string& text) {
    static const std::regex expected(
        "Send Event Start \\d+|Send Event Complete \\d+   :Move Count \\d+|Send Event Failed \\d+:ATT\\d+|"
        "mission(Started|Completed|Failed) : \\d+Attempt : \\d+");
    return std::regex_match(text, expected);
}

// The log's warning, error and critical lines that are not expected.
std::vector<std::string> Unexpected(const std::string& logFile) {
    static const std::regex line("\\[[^\\]]*\\] \\[(warning|error|critical)\\] (.*)");
    std::vector<std::string> unexpected;
    std::ifstream in(logFile);
    std::smatch parts;
    for (std::string text; std::getline(in, text);)
        if (std::regex_match(text, parts, line) && !Expected(parts[2].str())) unexpected.push_back(text);
    return unexpected;
}

class SoakTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(MERGEFRONT_BINARY)) << "build the mergefront program first";
    }

    // Plays `levels` levels on a fresh save and returns the peak resident memory in kilobytes.
    long Play(int levels) {
        const std::string name = std::string(GetParam()) + "-" + std::to_string(levels);
        const std::string log = directory.File(name + ".log");
        testsupport::ChildRun run(
            {"sim", "--bot", GetParam(), "--levels", std::to_string(levels), "--log", log},
            directory.File(name + ".txt"));
        run.Wait();
        EXPECT_EQ(run.ExitCode(), 0) << name;
        const std::vector<std::string> unexpected = Unexpected(log);
        EXPECT_TRUE(unexpected.empty()) << unexpected.size() << " unexpected line(s) in " << name
                                        << ", the first: " << unexpected.front();
        return run.PeakKilobytes();
    }

    engine::test::TempDirectory directory;
};

TEST_P(SoakTest, ALongRunKeepsTheMemoryOfAShortOneAndWarnsOfNothing) {
    const int levels = testsupport::FullLengthRuns() ? 10'000 : 300;
    const long shortPeak = Play(100);
    const long longPeak = Play(levels);
    RecordProperty("peakKilobytes100", static_cast<int>(shortPeak));
    RecordProperty("peakKilobytesLong", static_cast<int>(longPeak));
    EXPECT_LE(longPeak, shortPeak * 11 / 10)
        << levels << " levels peaked at " << longPeak << " kB, 100 at " << shortPeak << " kB";
}

INSTANTIATE_TEST_SUITE_P(Bots, SoakTest, ::testing::Values("greedy", "random"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
