#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <limits>
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/core/PrefKeys.h"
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
// level again, and the wallet holds exactly what the result screens paid less what the map sold and
// the powers bought.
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
        for (const Json& power : level["powers"])
            if (power["paidBy"] == "coins") coins -= power["price"].get<int>();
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
    // A continue mostly wins its level now: this seed's random bot needs two on level 4.
    options.seed = 148;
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

// A level failed without a battle of the player's units (as the debug key fails it) has no army to
// bring back: its continue would charge nothing and fail the level again, so the bot retries instead
// of pressing it for ever.
TEST_F(ScreenFlowTest, NoContinueIsBoughtWhenNobodyCanBeRevived) {
    SimRunner::Options options;
    options.levels = 3;
    options.seed = 5;
    options.buyContinues = true;
    options.outcome = SimRunner::Outcome::Failed;
    options.maxSeconds = 120.0;
    auto store = std::make_unique<engine::MemoryPrefs>();
    store->SetInt(PrefKeys::Coins, 1000);  // every continue is affordable
    const SimRunner::Result run = SimRunner(*content, options).Run(std::move(store));
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.summary.failed, 3);
    for (const Json& level : run.document["levels"])
        EXPECT_TRUE(level["continues"].empty()) << level["number"];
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
                              PaceCase{"patient failure", "random", 5, 12, "fail", false, 1.7, 2.5},
                              PaceCase{"hurried failure", "random", 5, 12, "fail", true, 0.5, 1.5}}) {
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

// Runs in which the bot spends coins: upgrades on the map before a level, powers during it.
class SimSpendingTest : public ScreenFlowTest {
protected:
    static SimRunner::Result Run(int level, int levels, std::uint64_t seed, bool upgrades, bool powers) {
        SimRunner::Options options;
        options.level = level;
        options.levels = levels;
        options.seed = seed;
        options.hurry = true;
        options.buyUpgrades = upgrades;
        options.usePowers = powers;
        // A returning player who has had the upgrade lesson: the map's buttons are all theirs.
        auto store = std::make_unique<engine::MemoryPrefs>();
        store->SetInt(PrefKeys::TutorialUpgrade, 1);
        return SimRunner(*content, options).Run(std::move(store));
    }

    static int Stored(const Json& prefs, const std::string& key, int fallback) {
        return prefs.contains(key) ? prefs.at(key).get<int>() : fallback;
    }

    // The price of the step to `level` (1-based) of a type, as its table holds it.
    static int PriceOf(const CharacterData& type, int level) {
        return type.upgradeData.at(static_cast<std::size_t>(level - 1)).upgradeCost;
    }

    // What the cheapest next level of an unlocked type costs, with the levels and locks of `prefs`.
    static int CheapestNext(const Json& prefs) {
        int cheapest = std::numeric_limits<int>::max();
        for (const auto& type : content->roster) {
            const bool unlocked = type->id == 0 || Stored(prefs, PrefKeys::UnitLock(type->c_name), 0) != 0;
            const int level = Stored(prefs, PrefKeys::UnitLevel(type->c_name), 1);
            if (unlocked && level < static_cast<int>(type->upgradeData.size()))
                cheapest = std::min(cheapest, PriceOf(*type, level + 1));
        }
        return cheapest;
    }

    static const PowerDef* Power(const std::string& name) {
        for (const PowerDef& power : content->powers)
            if (power.name == name) return &power;
        return nullptr;
    }
};

// Greedy: before each level the bot buys the cheapest affordable upgrade until none is left, every
// purchase at the table's price; what it buys is what the store holds; and the wallet is exactly what
// the result screens paid, less the upgrades, the powers bought and the continues.
TEST_F(SimSpendingTest, AGreedyRunBuysUntilNothingIsAffordableAndTheWalletAddsUp) {
    const SimRunner::Result run = Run(2, 12, 3, true, true);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Json& levels = run.document["levels"];
    int coins = 0;
    int bought = 0;
    int poweredByCoins = 0;
    Json before = Json::object();  // the store when the previous level was left
    double leftAt = 0.0;           // and when it paid
    for (const Json& level : levels) {
        SCOPED_TRACE("level " + level["number"].dump());
        int spent = 0;
        Json levelsNow = before;
        for (const Json& upgrade : level["upgrades"]) {
            const CharacterData* type = content->FindCharacter(upgrade["type"]);
            ASSERT_NE(type, nullptr);
            const int newLevel = upgrade["level"];
            EXPECT_EQ(upgrade["price"].get<int>(), PriceOf(*type, newLevel));
            EXPECT_EQ(newLevel, Stored(levelsNow, PrefKeys::UnitLevel(type->c_name), 1) + 1)
                << "one step at a time";
            const double t = upgrade["t"];
            EXPECT_GT(t, leftAt) << "bought on the map";
            EXPECT_LT(t, level["payout"]["t"].get<double>()) << "before the level";
            levelsNow[PrefKeys::UnitLevel(type->c_name)] = newLevel;
            spent += upgrade["price"].get<int>();
            ++bought;
        }
        EXPECT_GE(coins - spent, 0);
        EXPECT_LT(coins - spent, CheapestNext(levelsNow)) << "the bot stopped while it could still buy";
        coins -= spent;
        for (const Json& power : level["powers"]) {
            const PowerDef* def = Power(power["name"]);
            ASSERT_NE(def, nullptr);
            const bool byCoins = power["paidBy"] == "coins";
            EXPECT_EQ(power["price"].get<int>(), byCoins ? def->price : 0);
            coins -= power["price"].get<int>();
            poweredByCoins += byCoins ? 1 : 0;
        }
        for (const Json& bought_continue : level["continues"]) coins -= bought_continue["price"].get<int>();
        if (!level["payout"].is_null()) coins += level["payout"]["coins"].get<int>();
        const Json& prefs = level["prefs"];
        EXPECT_EQ(Stored(prefs, "Coins", 0), coins);
        for (const auto& type : content->roster)
            EXPECT_EQ(Stored(prefs, PrefKeys::UnitLevel(type->c_name), 1),
                      Stored(levelsNow, PrefKeys::UnitLevel(type->c_name), 1))
                << type->c_name;
        before = prefs;
        leftAt = level["payout"]["t"];
    }
    EXPECT_GE(bought, 2) << "the seed should afford upgrades";
    EXPECT_GE(poweredByCoins, 1) << "the seed should buy a power";
    EXPECT_EQ(Stored(run.document["prefs"], "Coins", 0), coins);
}

// From the level that unlocks the first power the bot claims it on its panel and spends its count.
TEST_F(SimSpendingTest, TheBotClaimsAPowerAndSpendsItsCount) {
    const PowerDef& first = content->powers.front();
    const SimRunner::Result run = Run(first.unlockLevel, 1, 1, true, true);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Json& level = run.document["levels"][0];
    const Json& prefs = level["prefs"];
    EXPECT_EQ(Stored(prefs, PrefKeys::PowerUnlockShown(first.name), 0), 1) << "claimed";
    int used = 0;
    for (const Json& power : level["powers"]) used += power["name"] == first.name ? 1 : 0;
    ASSERT_GE(used, 1);
    EXPECT_EQ(Stored(prefs, PrefKeys::PowerCount(first.name), first.startCount),
              std::max(first.startCount - used, 0));
}

// With both off the bot spends nothing: no upgrade, no power, the wallet holds the payouts.
TEST_F(SimSpendingTest, NeverBuysNothing) {
    const SimRunner::Result run = Run(2, 10, 3, false, false);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    int paid = 0;
    for (const Json& level : run.document["levels"]) {
        EXPECT_TRUE(level["upgrades"].empty()) << level["number"];
        EXPECT_TRUE(level["powers"].empty()) << level["number"];
        if (!level["payout"].is_null()) paid += level["payout"]["coins"].get<int>();
    }
    const Json& prefs = run.document["prefs"];
    EXPECT_GE(paid, CheapestNext(Json::object())) << "the run earned enough to buy";
    EXPECT_EQ(Stored(prefs, "Coins", 0), paid);
    for (const auto& type : content->roster)
        EXPECT_EQ(Stored(prefs, PrefKeys::UnitLevel(type->c_name), 1), 1);
}

}  // namespace
