/*
 * Plays one level twice with a fixed seed, a loss and then a win, and checks the order of sounds
 * and haptic pulses in the event time line. The events are first reduced to a flat list of
 * moments, and the expectations then compare the positions of first occurrences in that list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"
#include "testsupport/RealContent.h"

namespace {

struct Moment {
    std::string kind;
    std::string what;
    double t;
};

// The sounds and haptic pulses of the time line, in order.
std::vector<Moment> Feedback(const nlohmann::ordered_json& events) {
    std::vector<Moment> moments;
    for (const auto& e : events) {
        if (e["kind"] == "sound") moments.push_back({"sound", e["name"], e["t"]});
        if (e["kind"] == "haptic") moments.push_back({"haptic", e["style"], e["t"]});
    }
    return moments;
}

// Gives the first match, or the list's size when there is none. A missing moment therefore sorts
// after every real one and fails a "comes before" check.
std::size_t IndexOf(const std::vector<Moment>& moments, const std::string& kind, const std::string& what) {
    for (std::size_t i = 0; i < moments.size(); ++i) {
        if (moments[i].kind == kind && moments[i].what == what) return i;
    }
    return moments.size();
}

// A seed whose random player fails level 5 and wins it on the retry (the scripted level 1 is always won).
TEST(SimSoundsTest, TheTimeLineHearsTheLevelsAndFeelsTheirResults) {
    std::string error;
    const auto content = testsupport::RealContent::Load(error);
    ASSERT_TRUE(content) << error;
    SimRunner::Options options;
    options.level = 5;
    options.levels = 2;
    options.seed = 9;
    options.bot = "random";
    const SimRunner::Result result =
        SimRunner(*content, options).Run(std::make_unique<engine::MemoryPrefs>());
    ASSERT_EQ(result.exitCode, 0) << result.error;
    // The order checks below only make sense for a loss followed by a win, so both results are
    // fatal preconditions.
    ASSERT_EQ(result.document["levels"][0]["result"], "failed");
    ASSERT_EQ(result.document["levels"][1]["result"], "won");

    const std::vector<Moment> moments = Feedback(result.document["events"]);
    const std::size_t failure = IndexOf(moments, "haptic", "Failure");
    const std::size_t success = IndexOf(moments, "haptic", "Success");
    // Only the success pulse needs this bound: if the failure pulse were missing, its index would
    // equal the size and the last check would fail.
    ASSERT_LT(success, moments.size());
    EXPECT_EQ(IndexOf(moments, "sound", "mainMusic1"), 0u) << "the music starts with the game";
    EXPECT_LT(IndexOf(moments, "sound", "Merge"), failure) << "a merge is heard during the first level";
    EXPECT_LT(IndexOf(moments, "sound", "Strike"), failure) << "and the final battle's blows";
    EXPECT_LT(IndexOf(moments, "sound", "UnitDeath"), failure);
    EXPECT_LT(IndexOf(moments, "sound", "Banner"), failure) << "the turn banners";
    EXPECT_LT(failure, success) << "the failed level is felt before the won one";
}

}  // namespace
