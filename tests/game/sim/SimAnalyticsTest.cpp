/*
 * Plays two levels with an analytics file set, then compares two records of the same SDK calls:
 * the run document's events and the file's lines. The analytics events are collected in order
 * first, and each line is then matched by position, so a missing, extra or reordered call shows
 * up.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/RealContent.h"

namespace {

// Two levels of the real game: every SDK call is on the time line right after the log line that
// announces it, and the analytics file holds the same calls, one whole line each.
TEST(SimAnalytics, EverySdkCallIsOnTheTimeLineAndInTheFileInOrder) {
    std::string error;
    std::unique_ptr<GameContent> content = testsupport::RealContent::Load(error);
    ASSERT_NE(content, nullptr) << error;
    engine::test::TempDirectory directory;
    SimRunner::Options options;
    options.level = 1;
    options.levels = 2;
    options.analyticsFile = directory.File("analytics.ndjson");
    const SimRunner::Result result =
        SimRunner(*content, options).Run(std::make_unique<engine::MemoryPrefs>());
    ASSERT_EQ(result.exitCode, 0) << result.error;

    const nlohmann::ordered_json& events = result.document["events"];
    std::vector<nlohmann::ordered_json> calls;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const nlohmann::ordered_json& event = events[i];
        if (event["kind"] != "analytics") continue;
        calls.push_back(event);
        ASSERT_TRUE(event.contains("t"));
        // The announcing line is the event just before, so an analytics event at index 0 would
        // have nothing to read.
        ASSERT_GT(i, 0u);
        const nlohmann::ordered_json& announced = events[i - 1];
        if (event["call"] == "mission_started") {
            // The text has no space between the number and "Attempt": level 1, attempt 1 gives
            // "missionStarted : 1Attempt : 1".
            EXPECT_EQ(announced["text"],
                      "missionStarted : " + std::to_string(event["args"]["level"].get<int>()) +
                          "Attempt : " + std::to_string(event["args"]["attempt"].get<int>()));
        }
    }
    ASSERT_GE(calls.size(), 4u) << "two levels started and ended";
    EXPECT_EQ(calls.back()["args"]["level"], 2);

    std::ifstream file(options.analyticsFile);
    std::vector<nlohmann::ordered_json> lines;
    // Parsing throws on a blank or cut-off line, so every line must be a complete JSON value.
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    // Equal sizes are required before the loop, which indexes both lists with one counter.
    ASSERT_EQ(lines.size(), calls.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], calls[i]["call"]);
        // A key absent on one side reads as null, so it matches only if the other side has no
        // value either.
        EXPECT_EQ(lines[i]["attempt"], calls[i]["args"]["attempt"]);
        EXPECT_EQ(lines[i]["record"], calls[i]["args"]["record"]);
    }
}

}  // namespace
