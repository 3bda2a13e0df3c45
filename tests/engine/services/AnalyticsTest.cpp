/*
 * Sends the same mission events to an in-memory recorder and to a file writer, then checks the
 * recorded events and the JSON lines read back. The file tests work in a temporary directory and
 * also cover text that isn't valid UTF-8 and a path that can't be opened for writing. Haptic
 * pulses are checked in the same way as recorded events, by their order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

// Calls go through the base interface, so both implementations receive identical data.
void ReportOneMissionOfEach(AnalyticsSdk& sdk) {
    sdk.MissionStarted("Level 1", {{"attempt", "1"}});
    sdk.MissionFailed("Level 1", {{"reason", "moves"}});
    sdk.MissionCompleted("Level 1", {{"attempt", "2"}, {"stars", "3"}}, {{"coins", 50}, {"gems", 2}});
}

std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    // parse throws on a malformed or empty line, which fails the calling test; a file that can't
    // be opened yields no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(RecordingAnalytics, KeepsEveryCallInOrder) {
    RecordingAnalytics sdk;
    ReportOneMissionOfEach(sdk);
    using Kind = AnalyticsEvent::Kind;
    // Started and failed missions carry no rewards, so their last field is empty.
    const std::vector<AnalyticsEvent> expected = {
        {Kind::MissionStarted, "Level 1", {{"attempt", "1"}}, {}},
        {Kind::MissionFailed, "Level 1", {{"reason", "moves"}}, {}},
        {Kind::MissionCompleted, "Level 1", {{"attempt", "2"}, {"stars", "3"}}, {{"coins", 50}, {"gems", 2}}},
    };
    EXPECT_EQ(sdk.Events(), expected);
}

TEST(FileAnalytics, AppendsOneJsonObjectPerEvent) {
    test::TempDirectory directory;
    const std::string path = directory.File("analytics.jsonl");
    // The temporary stream closes at the end of this statement, so the line is in the file before
    // the writer under test touches it. One old line and three events make the four expected
    // below.
    std::ofstream(path) << R"({"event":"from an earlier run"})" << '\n';
    FileAnalytics sdk(path);
    ReportOneMissionOfEach(sdk);

    // The file is read while sdk is still alive, so each event must have been written out by the
    // time its call returned.
    const std::vector<nlohmann::json> lines = ReadJsonLines(path);
    ASSERT_EQ(lines.size(), 4u) << "earlier lines are kept";
    // Comparing the whole object also rejects extra keys, such as a rewards list on a started
    // mission.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"event":"mission_started","mission":"Level 1",
                                                  "params":{"attempt":"1"}})"));
    EXPECT_EQ(lines[2]["event"], "mission_failed");
    EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"event":"mission_completed","mission":"Level 1",
                                                  "params":{"attempt":"2","stars":"3"},
                                                  "rewards":[{"currency":"coins","amount":50},
                                                             {"currency":"gems","amount":2}]})"));
}

TEST(FileAnalytics, BadTextAndUnwritableFilesCostOnlyALogLine) {
    test::TempDirectory directory;
    LogCapture capture;
    FileAnalytics text(directory.File("events.jsonl"));
    // The byte 0xFF never occurs in UTF-8, and the JSON library refuses to serialize it by
    // default. The event must still end up as one line that parses.
    text.MissionStarted("broken \xFF name", {});
    EXPECT_EQ(ReadJsonLines(directory.File("events.jsonl")).size(), 1u);

    FileAnalytics unwritable(directory.Path());  // a directory, not a file
    unwritable.MissionStarted("Level 2", {});
    // The count covers both halves of the test: the two troublesome calls leave one error between
    // them.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find(directory.Path()), std::string::npos);
}

TEST(RecordingHaptics, KeepsThePulseSequence) {
    RecordingHaptics haptics;
    // Pulses are sent through the interface, as a caller would, and read back from the concrete
    // recorder.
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
