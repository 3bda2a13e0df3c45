#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/level/LevelSO.h"
#include "game/sim/SimRunner.h"
#include "game/units/CharacterData.h"
#include "testsupport/RealContent.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs of the real game from a fresh save, the bot going through the screens with the pointer.
class ScreenFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        std::string error;
        content = testsupport::RealContent::Load(error);
        ASSERT_NE(content, nullptr) << error;
    }
    static void TearDownTestSuite() { content.reset(); }

    static SimRunner::Result Run(const SimRunner::Options& options) {
        return SimRunner(*content, options).Run(std::make_unique<engine::MemoryPrefs>());
    }

    // The stored value of `key` as the time line last wrote it before time t (0 when never written).
    static int StoredBefore(const Json& events, const std::string& key, double t) {
        int value = 0;
        for (const auto& e : events) {
            if (e["t"].get<double>() >= t) break;
            if (e["kind"] == "prefs" && e["key"] == key && !e["value"].is_null()) value = e["value"];
        }
        return value;
    }

    // What the unit upgrades bought between two stored states cost, by the content's price tables.
    static int Spent(const Json& before, const Json& after) {
        int spent = 0;
        for (const auto& type : content->roster) {
            for (int level = before.value(type->c_name, 1); level < after.value(type->c_name, 1); ++level)
                spent += type->upgradeData.at(static_cast<std::size_t>(level)).upgradeCost;
        }
        return spent;
    }

    // The stats a unit type has at a stored level.
    static const CharacterData::UpgradeData& StatsAt(const CharacterData& type, int level) {
        return type.upgradeData.at(static_cast<std::size_t>(level - 1));
    }

    static inline std::unique_ptr<GameContent> content;
};

// Ten levels in a row: each is the one the save names, a win raises it and a failure plays the same
// level again, and the wallet holds exactly what the result screens paid less what the map sold.
TEST_F(ScreenFlowTest, TenLevelsFollowTheSaveAndTheWalletHoldsWhatTheScreensPaid) {
    SimRunner::Options options;
    options.levels = 10;
    options.seed = 2;
    options.bot = "random";
    const SimRunner::Result run = Run(options);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Json& levels = run.document["levels"];
    ASSERT_EQ(levels.size(), 10u);

    int stored = 0;  // "CurrentLevel" of the fresh save
    int coins = 0;
    int wins = 0;
    Json storedBefore = Json::object();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        coins -= Spent(storedBefore, level["prefs"]);
        storedBefore = level["prefs"];
        SCOPED_TRACE("level entry " + std::to_string(i));
        EXPECT_EQ(level["number"], stored + 1) << "the level the save names";
        const bool won = level["result"] == "won";
        wins += won ? 1 : 0;
        EXPECT_TRUE(level["continues"].empty()) << "continues are never bought by default";
        const int index = level["index"];
        const int earned = level["defeatReward"].get<int>() + (won ? content->levels.at(index)->reward : 0);
        // A failure that earned nothing pays nothing.
        if (won || earned > 0) {
            ASSERT_TRUE(level["payout"].is_object()) << level["payout"];
            EXPECT_EQ(level["payout"]["coins"], earned);
            coins += level["payout"]["coins"].get<int>();
        } else {
            EXPECT_TRUE(level["payout"].is_null()) << level["payout"];
        }
        stored += won ? 1 : 0;
        EXPECT_EQ(level["prefs"].value("CurrentLevel", 0), stored);
        EXPECT_EQ(level["prefs"].value("Coins", 0), coins);
        EXPECT_FALSE(level["prefs"].contains("PendingPayoutCoins")) << "nothing is left pending";
        if (i > 0 && levels[i - 1]["result"] == "failed") {
            EXPECT_EQ(level["number"], levels[i - 1]["number"]) << "a failed level is played again";
        }
    }
    EXPECT_GT(wins, 0);
    EXPECT_LT(wins, 10) << "the seed should fail some level, to see it played again";
    EXPECT_GT(Spent(Json::object(), run.document["prefs"]), 0) << "the upgrade lesson sells one upgrade";
    EXPECT_EQ(run.document["prefs"].value("Coins", 0), coins);
    EXPECT_EQ(run.document["prefs"].value("CurrentLevel", 0), stored);
    EXPECT_EQ(run.summary.coins, coins);

    // Each level goes the player's way through the screens: the first launch straight into level 1,
    // then map, matchmaking, level, and its result, heard with its sound, back to the map.
    std::vector<std::string> opened;
    std::map<std::string, int> sounds;
    std::map<std::string, int> soundsAtResults;
    for (const Json& e : run.document["events"]) {
        if (e["kind"] == "sound") ++sounds[e["name"]];
        if (e["kind"] != "screen" || !e["open"].get<bool>()) continue;
        const std::string name = e["name"];
        if (name == "map" || name == "matchmaking" || name == "level" || name == "win" || name == "fail") {
            opened.push_back(name);
            if (name == "win" || name == "fail") soundsAtResults = sounds;
        }
    }
    std::vector<std::string> expected = {"map", "level"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) {
            expected.insert(expected.end(), {"map", "matchmaking", "level"});
        }
        expected.push_back(levels[i]["result"] == "won" ? "win" : "fail");
    }
    expected.push_back("map");
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(sounds["Complete"], wins) << "one Complete per win";
    EXPECT_EQ(sounds["Fail"], 10 - wins) << "one Fail per failure";
}

// With --continue affordable the bot buys a continue whenever the wallet covers its price, which
// grows by 100 with each one bought in the level and starts again at 100 in the next.
TEST_F(ScreenFlowTest, AffordableContinuesCostOneHundredThenTwoHundredAndArePaidFromTheWallet) {
    SimRunner::Options options;
    options.levels = 5;
    options.seed = 13;
    options.bot = "random";
    options.buyContinues = true;
    const SimRunner::Result run = Run(options);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Json& events = run.document["events"];
    std::size_t mostInALevel = 0;
    for (const Json& level : run.document["levels"]) {
        const Json& continues = level["continues"];
        mostInALevel = std::max(mostInALevel, continues.size());
        for (std::size_t i = 0; i < continues.size(); ++i) {
            const int price = continues[i]["price"];
            const double t = continues[i]["t"];
            EXPECT_EQ(price, 100 * static_cast<int>(i + 1)) << level["number"];
            const int before = StoredBefore(events, "Coins", t);
            EXPECT_GE(before, price) << "bought only when the wallet covers it";
            EXPECT_EQ(StoredBefore(events, "Coins", t + 0.01), before - price) << "and paid from it";
        }
    }
    EXPECT_GE(mostInALevel, 2u) << "the seed should buy a second continue in a level";
}

struct PaceCase {
    const char* name;
    const char* bot;
    int level;  // where the save starts: 0 a fresh save (the scripted level 1, always won)
    std::uint64_t seed;
    const char* screen;  // the level's result screen with this seed
    bool hurry;
    double atLeast;  // seconds from the screen's panel to the bot's press on its button
    double below;
};

// A patient bot leaves a result screen once its coins have been counted (2.3 s after the win panel,
// 1.7 s after the fail panel); a hurried one as soon as the button is live.
TEST_F(ScreenFlowTest, APatientBotWatchesTheCountersAndAHurriedOneDoesNot) {
    for (const PaceCase& c : {PaceCase{"patient win", "greedy", 0, 1, "win", false, 2.3, 3.0},
                              PaceCase{"hurried win", "greedy", 0, 1, "win", true, 0.0, 1.0},
                              PaceCase{"patient failure", "random", 5, 2, "fail", false, 1.7, 2.5},
                              PaceCase{"hurried failure", "random", 5, 2, "fail", true, 0.5, 1.5}}) {
        SCOPED_TRACE(c.name);
        SimRunner::Options options;
        options.levels = 1;
        options.level = c.level;
        options.bot = c.bot;
        options.seed = c.seed;
        options.hurry = c.hurry;
        const SimRunner::Result run = Run(options);
        ASSERT_EQ(run.exitCode, 0) << run.error;
        ASSERT_EQ(run.document["levels"][0]["result"], std::string(c.screen) == "win" ? "won" : "failed");
        double panelOpened = -1.0;
        double loadingOpened = -1.0;
        for (const Json& e : run.document["events"]) {
            if (e["kind"] != "screen" || !e["open"].get<bool>()) continue;
            if (e["name"] == c.screen) panelOpened = e["t"];
            if (e["name"] == "loading" && panelOpened >= 0.0 && loadingOpened < 0.0) loadingOpened = e["t"];
        }
        ASSERT_GE(panelOpened, 0.0);
        ASSERT_GE(loadingOpened, 0.0);
        // Next and retry both leave through a 0.2 s close before the loading screen covers the level.
        const double pressed = loadingOpened - 0.2 - panelOpened;
        EXPECT_GE(pressed, c.atLeast);
        EXPECT_LT(pressed, c.below);
    }
}

// A new player's first five levels: the scripted level 1 walks its steps in order, the lesson on the
// map sells the first card's upgrade, the player's units of that type fight with the upgraded stats
// from level 2 on, and the wallet holds the payouts less the purchases to the coin.
TEST_F(ScreenFlowTest, ANewPlayerIsTaughtLevelOneAndTheUpgradeAndTheUpgradedUnitsFightFromLevelTwo) {
    SimRunner::Options options;
    options.levels = 5;
    options.seed = 1;
    const SimRunner::Result run = Run(options);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Json& levels = run.document["levels"];
    ASSERT_EQ(levels.size(), 5u);

    const Json& first = levels[0];
    EXPECT_EQ(first["number"], 1);
    EXPECT_EQ(first["result"], "won");
    ASSERT_TRUE(first.contains("tutorial"));
    const Json& steps = first["tutorial"];
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front()["step"], 0);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]["step"].get<int>(), steps[i - 1]["step"].get<int>() + 1) << "one step at a time";
        EXPECT_GT(steps[i]["t"].get<double>(), steps[i - 1]["t"].get<double>());
    }
    const int lastStep = static_cast<int>(content->tutorials.at(0).tutorialData.size()) - 1;
    EXPECT_EQ(steps.back()["step"], lastStep) << "the script reached its final battle";

    const CharacterData& taught = *content->upgradeCards.at(0);
    EXPECT_EQ(levels[1]["prefs"].value("Tut_Upgrade", 0), 1);
    EXPECT_EQ(levels[1]["prefs"].value(taught.c_name, 1), 2) << "the lesson bought the first card's upgrade";
    int coins = 0;
    Json storedBefore = Json::object();
    int upgradedSeen = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        SCOPED_TRACE("level entry " + std::to_string(i));
        if (i > 0) {
            EXPECT_FALSE(level.contains("tutorial")) << "only level 1 is scripted";
        }
        coins -= Spent(storedBefore, level["prefs"]);
        storedBefore = level["prefs"];
        if (level["payout"].is_object()) coins += level["payout"]["coins"].get<int>();
        EXPECT_EQ(level["prefs"].value("Coins", 0), coins);

        const CharacterData::UpgradeData& stats = StatsAt(taught, level["prefs"].value(taught.c_name, 1));
        for (const char* board : {"board", "boardAtEnd"}) {
            for (const Json& cell : level[board]["cells"]) {
                if (cell["block"].is_null()) continue;
                for (const Json& unit : cell["block"]["units"]) {
                    if (unit["side"] != 0 || unit["name"] != taught.c_name) continue;
                    EXPECT_EQ(unit["maxHealth"], stats.upgradeHealth) << board;
                    EXPECT_EQ(unit["damage"], stats.upgradeDamage) << board;
                    upgradedSeen += i > 0 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(upgradedSeen, 0) << "the upgraded type stands on a board after the lesson";
    EXPECT_EQ(run.summary.coins, coins);
    for (const Json& line : run.document["log"])
        EXPECT_NE(line, "the tutorial has no piece for the tray")
            << "the script dealt every piece a turn needed";
}

}  // namespace
