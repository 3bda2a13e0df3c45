#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"
#include "testsupport/RealContent.h"

namespace {

// Each level of a run ends in a result; what the document says of it must agree with itself and with
// what the store says before and after.
class SimResultsTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        std::string error;
        content = testsupport::RealContent::Load(error);
        ASSERT_NE(content, nullptr) << error;
    }
    static void TearDownTestSuite() { content.reset(); }

    static inline std::unique_ptr<GameContent> content;
};

TEST_P(SimResultsTest, EveryLevelRecordsAResultThatAgreesWithItsSurvivorsTimesAndStore) {
    SimRunner::Options options;
    options.level = 2;
    options.levels = 4;
    options.seed = 7;
    options.bot = GetParam();
    const SimRunner::Result run = SimRunner(*content, options).Run(std::make_unique<engine::MemoryPrefs>());
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const auto& levels = run.document["levels"];
    ASSERT_EQ(levels.size(), 4u);

    int trophies = 0;
    int rank = 9999;
    int coins = 0;
    int failures = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        SCOPED_TRACE("level " + std::to_string(i));
        const std::string result = level.at("result");
        ASSERT_TRUE(result == "won" || result == "failed");
        const bool won = result == "won";
        const int player = level.at("survivors").at("player");
        const int opponent = level.at("survivors").at("opponent");
        EXPECT_EQ(player > 0, won);
        // The battle runs until fewer than two units or only one side are left.
        EXPECT_TRUE(player == 0 || opponent == 0 || player + opponent < 2);
        EXPECT_GE(level.at("defeatReward").get<int>(), 0);
        const double battleStart = level.at("battleStart");
        const double end = level.at("end");
        EXPECT_GT(battleStart, 2.0) << "after the level start";
        // The banner's 2 s, the 2 s after the fight and at least the result routine's wait.
        EXPECT_GE(end - battleStart, won ? 5.5 : 4.5);

        // Upgrades bought on the map before the level: each earns 5 trophies, less 5 for every failure
        // of the run so far, and a place of rank; the powers bought in it are paid from the wallet.
        for (const auto& upgrade : level.at("upgrades")) {
            trophies = std::max(trophies + 5 - 5 * failures, 0);
            rank -= 1;
            coins -= upgrade.at("price").get<int>();
        }
        for (const auto& power : level.at("powers")) coins -= power.at("price").get<int>();
        const auto& prefs = level.at("prefs");
        const int trophiesNow = prefs.contains("Trophy") ? prefs.at("Trophy").get<int>() : 0;
        EXPECT_EQ(trophiesNow, trophies + (won ? 20 : 0));
        EXPECT_EQ(prefs.at("Rank").get<int>(), rank + (won ? -5 : 3));
        // The runner tears each level down at its result, which pays what the result earned.
        const int index = level.at("index");
        coins += level.at("defeatReward").get<int>() + (won ? content->levels.at(index)->reward : 0);
        EXPECT_EQ(prefs.value("Coins", 0), coins);
        EXPECT_EQ(prefs.value("CurrentLevel", 0), index + (won ? 1 : 0));
        EXPECT_FALSE(prefs.contains("PendingPayoutCoins")) << "nothing is left pending";
        trophies = trophiesNow;
        rank = prefs.at("Rank");
        failures += won ? 0 : 1;
    }
    EXPECT_EQ(run.document.at("prefs"), levels.back().at("prefs"));
}

INSTANTIATE_TEST_SUITE_P(Bots, SimResultsTest, ::testing::Values("greedy", "random"),
                         [](const auto& info) { return info.param; });

}  // namespace
