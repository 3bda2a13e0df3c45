/*
 * Checks an in-memory recorder and a file writer for analytics events, and a recorder for haptic
 * pulses. The recorders must keep calls in order; the writer must leave one JSON object per line
 * through torn files, rotation, bad paths and a killed process. Several tests send the same four
 * mission calls through the AnalyticsSdk interface. File tests work in a fresh directory and
 * mostly read back through helpers that parse line by line, so a damaged line fails the test. The
 * kill test needs a POSIX system, since it forks.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

// Tests look the events up by position, so the order of these calls matters. Only the last one
// carries a reward.
void ReportOneMissionOfEach(AnalyticsSdk& sdk) {
    sdk.MissionStarted("level_1", {{"level", 1}, {"attempt", 1}});
    sdk.MissionFailed("level_1", {{"level", 1}, {"attempt", 2}, {"coins", 5}});
    sdk.MissionAbandoned("level_1", {{"level", 1}, {"attempt", 2}});
    sdk.MissionCompleted("level_1", {{"level", 1}, {"attempt", 2}, {"coins", 300}}, {{"coins", "gold", 20}});
}

// Binary mode keeps the bytes as they are on disk, so torn ends and padding stay visible. A file
// that can't be opened reads as empty text.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Text after the last newline counts as a line of its own, while a final newline adds no empty
// one: "a\nb" gives two lines, "a\n" gives one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> ReadLines(const std::string& path) {
    return SplitLines(ReadAll(path));
}

// Every line of the text, parsed; a line that does not parse fails the test, naming it.
std::vector<nlohmann::json> ParseJsonLines(const std::string& text) {
    std::vector<nlohmann::json> parsed;
    for (const std::string& line : SplitLines(text)) {
        // With exceptions turned off by the last argument, bad input comes back as a discarded
        // value, which the next check reports together with the line.
        nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(value.is_discarded()) << "torn or foreign line: " << line;
        // Bad lines are added too, so positions in the result still match positions in the text.
        parsed.push_back(std::move(value));
    }
    return parsed;
}

std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    return ParseJsonLines(ReadAll(path));
}

TEST(RecordingAnalytics, KeepsEveryCallInOrder) {
    RecordingAnalytics sdk;
    ReportOneMissionOfEach(sdk);
    using Kind = AnalyticsEvent::Kind;
    // Stops the test here if the count is off, because the checks below index into the list.
    ASSERT_EQ(sdk.Events().size(), 4u);
    EXPECT_EQ(sdk.Events()[0].kind, Kind::MissionStarted);
    EXPECT_EQ(sdk.Events()[1].kind, Kind::MissionFailed);
    EXPECT_EQ(sdk.Events()[2].kind, Kind::MissionAbandoned);
    EXPECT_EQ(sdk.Events()[3], (AnalyticsEvent{Kind::MissionCompleted,
                                               "level_1",
                                               {{"level", 1}, {"attempt", 2}, {"coins", 300}},
                                               {{"coins", "gold", 20}}}));
}

TEST(FileAnalytics, AppendsOneFlatJsonObjectPerEventAfterTheEarlierLines) {
    test::TempDirectory directory;
    const std::string path = directory.File("analytics.ndjson");
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // writer opens the file.
    std::ofstream(path) << R"({"event":"from an earlier run"})" << '\n';
    {
        // The inner scope ends the writer before the file is read back.
        FileAnalytics sdk(path);
        ReportOneMissionOfEach(sdk);
    }
    const std::vector<nlohmann::json> lines = ReadJsonLines(path);
    ASSERT_EQ(lines.size(), 5u) << "earlier lines are kept";
    EXPECT_EQ(lines[0]["event"], "from an earlier run");
    const nlohmann::json& started = lines[1];
    EXPECT_EQ(started["event"], "mission_started");
    EXPECT_EQ(started["mission"], "level_1");
    EXPECT_EQ(started["level"], 1);
    EXPECT_EQ(started["attempt"], 1);
    ASSERT_TRUE(started["time"].is_string());
    EXPECT_EQ(started["time"].get<std::string>().back(), 'Z') << "UTC time: " << started["time"];
    EXPECT_EQ(lines[2]["event"], "mission_failed");
    EXPECT_EQ(lines[3]["event"], "mission_abandoned");
    // Compared as parsed JSON, so the order of the keys within a reward doesn't matter.
    EXPECT_EQ(lines[4]["rewards"], nlohmann::json::parse(R"([{"name":"coins","type":"gold","amount":20}])"));
}

TEST(FileAnalytics, ALineTornByAnEarlierCrashDoesNotSwallowTheNextOne) {
    test::TempDirectory directory;
    const std::string path = directory.File("analytics.ndjson");
    // The second line stops in mid-word without a newline, as an interrupted write would leave it.
    std::ofstream(path) << R"({"event":"mission_started","level":1})" << '\n' << R"({"event":"missi)";
    FileAnalytics(path).MissionStarted("level_2", {{"level", 2}});

    const std::vector<std::string> lines = ReadLines(path);
    // The whole line, the torn one and the new one. The writer has to end the torn line before it
    // appends, or the new event would be glued to it and only two lines would remain. ReadLines is
    // used because the torn line would fail the JSON helper.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"event":"missi)");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["level"], 2);
}

TEST(FileAnalytics, PastItsCapTheFileMovesToOneOlderFile) {
    test::TempDirectory directory;
    const std::string path = directory.File("analytics.ndjson");
    const std::string older = path + ".1";
    const std::uintmax_t cap = 1000;
    FileAnalytics sdk(path, cap);
    // Some 60 bytes a line: many rotations.
    const int sent = 200;
    for (int n = 0; n < sent; ++n) sdk.MissionStarted("level_1", {{"level", 1}, {"n", n}});
    EXPECT_LE(std::filesystem::file_size(path), cap);
    EXPECT_LE(std::filesystem::file_size(older), cap);
    EXPECT_FALSE(std::filesystem::exists(path + ".2")) << "one older file only";
    // The two files hold the newest events, in order, with none missing at the seam.
    std::vector<nlohmann::json> kept = ReadJsonLines(older);
    // The older file was read first, so adding the current one puts the events in the order they
    // were sent.
    for (nlohmann::json& line : ReadJsonLines(path)) kept.push_back(std::move(line));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back()["n"], sent - 1);
    // Each number must be exactly one more than the last, so a lost, repeated or swapped event
    // fails, also where the two files meet.
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i]["n"], kept[i - 1]["n"].get<int>() + 1);
    // Two files of at most 1000 bytes can't hold all 200 lines, so the lowest numbers must be
    // gone.
    EXPECT_GT(kept.front()["n"].get<int>(), 0) << "the oldest lines went with a later rotation";
}

struct UnwritableCase {
    const char* name;
    // A function rather than a string, because the directory's name is known only once the test
    // runs.
    std::string (*path)(const test::TempDirectory&);
};

class FileAnalyticsUnwritable : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(FileAnalyticsUnwritable, SaysSoOnceAndStaysOff) {
    test::TempDirectory directory;
    // Set up before the writer, so that a warning given while opening the file is captured too.
    LogCapture capture;
    const std::string path = GetParam().path(directory);
    FileAnalytics sdk(path);
    ReportOneMissionOfEach(sdk);
    EXPECT_FALSE(sdk.Writing());
    // Four events were reported but only one warning is allowed, and it must name the path.
    ASSERT_EQ(capture.Warnings().size(), 1u);
    EXPECT_NE(capture.Warnings()[0].find(path), std::string::npos) << capture.Warnings()[0];
    EXPECT_TRUE(capture.Errors().empty());
}

// The first path is an existing directory, which can't be opened as a file. The second lies in a
// directory that doesn't exist, and the writer is expected not to create it.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileAnalyticsUnwritable,
    ::testing::Values(UnwritableCase{"AFolder", [](const test::TempDirectory& d) { return d.Path(); }},
                      UnwritableCase{
                          "InAMissingFolder",
                          [](const test::TempDirectory& d) { return d.File("gone/analytics.ndjson"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileAnalytics, InvalidTextIsReplacedNotThrown) {
    test::TempDirectory directory;
    // The byte 0xFF never occurs in valid UTF-8, and the JSON library throws on such text by
    // default when writing it out. The line must still be written and parse.
    FileAnalytics(directory.File("a.ndjson")).MissionStarted("broken \xFF name", {});
    EXPECT_EQ(ReadJsonLines(directory.File("a.ndjson")).size(), 1u);
}

TEST(FileAnalytics, AProcessKilledWhileWritingLeavesOnlyWholeLines) {
    test::TempDirectory directory;
    const std::string path = directory.File("analytics.ndjson");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves its loop, so it neither goes on with the checks below nor removes the
    // directory it shares with the parent. The raised cap leaves room to write without rotating,
    // which would take away the lines that the count from 0 relies on.
    if (child == 0) {
        // Large lines make a kill in the middle of one likely.
        FileAnalytics sdk(path, FileAnalytics::kDefaultMaxBytes * 64);
        const std::string padding(3000, 'x');
        for (int n = 0;; ++n) sdk.MissionStarted("level_1", {{"level", 1}, {"n", n}, {"padding", padding}});
    }
    // Until a few hundred lines are down; a child that writes nothing must not hang the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The file may not exist until the child has opened it; the error code turns that into a size
    // of 0 instead of an exception.
    const auto written = [&path] {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(path, missing);
        return missing ? 0 : size;
    };
    while (written() < 200'000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if the child had exited by itself, in which case nothing was tested.
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string text = ReadAll(path);
    const std::size_t lastNewline = text.rfind('\n');
    ASSERT_NE(lastNewline, std::string::npos);
    // If the file ends right at a newline, the search starts at the end of the text and finds
    // nothing, so that passes as well.
    EXPECT_EQ(text.find_first_not_of(' ', lastNewline + 1), std::string::npos)
        << "nothing but padding after the last whole line";
    // The cut keeps the last newline and drops the padding, which would otherwise be parsed as a
    // broken line.
    const std::vector<nlohmann::json> lines = ParseJsonLines(text.substr(0, lastNewline + 1));
    // Line i must hold number i, so no event before the kill is missing or doubled.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["n"], static_cast<int>(i));

    FileAnalytics(path).MissionStarted("level_2", {{"level", 2}});
    // Every line is parsed again here: spaces in front of the new object are allowed, but a line
    // of nothing but spaces would fail.
    EXPECT_EQ(ReadJsonLines(path).back()["level"], 2) << "the next run goes on after the padding";
}

TEST(RecordingHaptics, KeepsThePulseSequence) {
    RecordingHaptics haptics;
    // The calls go through the interface, while the result is read from the recorder itself.
    Haptics& device = haptics;
    device.LightImpact();
    device.Success();
    device.MediumImpact();
    device.Failure();
    EXPECT_EQ(haptics.Pulses(), (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Success,
                                                          HapticPulse::Medium, HapticPulse::Failure}));
}

}  // namespace
}  // namespace engine
