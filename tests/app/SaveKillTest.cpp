#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/SqlitePrefs.h"
#include "game/content/GameContent.h"
#include "game/core/PrefKeys.h"
#include "game/units/CharacterData.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/ChildRun.h"
#include "testsupport/Program.h"
#include "testsupport/RealContent.h"

// The simulator killed with SIGKILL at random moments on a real save file, then started again on it,
// until it has played its levels. After every kill the save must open, hold no torn or reset value,
// and have lost at most the result that was being written; the dead program's claim on the save
// must not keep the next one out. Short by default; MERGEFRONT_FULL=1 runs 200 kills over 30 levels.
namespace {

using std::chrono::microseconds;

// What the runs logged to the analytics file, which the game appends to as it plays, each line whole
// or not there at all.
struct Logged {
    int lastStarted = 0;            // the level number of the last start
    std::vector<long> resultCoins;  // what each level that ended, won or failed, paid

    // What the results after the first `from` paid, and the last of them alone.
    long CoinsSince(std::size_t from) const {
        return std::accumulate(resultCoins.begin() + static_cast<long>(from), resultCoins.end(), 0L);
    }
    long LastCoinsSince(std::size_t from) const { return resultCoins.size() > from ? resultCoins.back() : 0; }
};

Logged ReadAnalytics(const std::string& path) {
    Logged logged;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object()) {
            EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << "a torn analytics line: " << line;
            continue;
        }
        const std::string name = event.value("event", "");
        if (name == "mission_started") logged.lastStarted = event.value("level", 0);
        if (name == "mission_completed" || name == "mission_failed")
            logged.resultCoins.push_back(event.value("coins", 0));
    }
    return logged;
}

// The player's standing in the save: where the next level is and what the results have paid in all
// (the wallet and what its upgrades cost), each with the payout stored with a result and not yet
// credited.
struct Standing {
    int levelNumber = 0;
    long earned = 0;
};

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(MERGEFRONT_BINARY)) << "build the mergefront program first";
        std::string error;
        content = testsupport::RealContent::Load(error);
        ASSERT_NE(content, nullptr) << error;
    }

    // What the unit levels stored in `store` cost, by the content's price tables.
    long UpgradesBought(const engine::SqlitePrefs& store) const {
        long spent = 0;
        for (const auto& type : content->roster) {
            for (int level = 1; level < store.GetInt(PrefKeys::UnitLevel(type->c_name), 1); ++level)
                spent += type->upgradeData.at(static_cast<std::size_t>(level)).upgradeCost;
        }
        return spent;
    }

    // Opens the save as the next program would, and checks it.
    Standing Inspect(int kill) {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        const auto store = engine::SqlitePrefs::Open(save);
        EXPECT_EQ(store->access(), engine::SqlitePrefs::Access::ReadWrite)
            << "the save opens for writing, its claim let go by the dead program";
        for (const auto& [key, value] : store->Entries()) EXPECT_GE(value, 0) << key;
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
            EXPECT_THAT(entry.path().filename().string(), ::testing::Not(::testing::HasSubstr(".corrupt-")))
                << "the save was found damaged";
        return {store->GetInt(PrefKeys::CurrentLevel) + store->GetInt(PrefKeys::PendingLevels) + 1,
                static_cast<long>(store->GetInt(PrefKeys::Coins)) + store->GetInt(PrefKeys::PendingCoins) +
                    UpgradesBought(*store)};
    }

    // A run of the simulator on the save, killed at `moment` unless it ended first. Powers bought
    // leave no mark in the save to count them by, so the bot uses none.
    bool RunKilledAt(int levels, int seed, microseconds moment) {
        testsupport::ChildRun run({"sim", "--levels", std::to_string(levels), "--seed", std::to_string(seed),
                                   "--save", save, "--analytics", analytics, "--powers", "never"},
                                  output);
        EXPECT_TRUE(run.Started());
        if (run.WaitFor(moment)) {
            EXPECT_EQ(run.ExitCode(), 0) << "a run that ended by itself played its levels; see " << output;
            return false;
        }
        run.Kill();
        return true;
    }

    // How long a whole run of one level takes here, the span in which the kills fall.
    microseconds OneLevelRun() {
        const auto start = std::chrono::steady_clock::now();
        testsupport::ChildRun run({"sim", "--levels", "1", "--save", directory.File("timing.db")}, output);
        run.Wait();
        EXPECT_EQ(run.ExitCode(), 0);
        return std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
    }

    std::unique_ptr<GameContent> content;
    engine::test::TempDirectory directory;
    const std::string save = directory.File("prefs.db");
    const std::string analytics = directory.File("analytics.ndjson");
    const std::string output = directory.File("runs.txt");
};

TEST_F(SaveKillTest, AKilledSimulatorNeverTearsResetsOrLocksItsSave) {
    const int wantedKills = testsupport::FullLengthRuns() ? 200 : 20;
    const int wantedLevels = testsupport::FullLengthRuns() ? 30 : 3;
    // The kills fall anywhere in a span about one level's run long: most before a level ends, some
    // while its result is written, a few not at all. The span follows the levels as they grow
    // longer, settling where about one run in seven gets a level played.
    double span = static_cast<double>(OneLevelRun().count());
    std::mt19937 random(20270102);

    int kills = 0;
    Standing before;
    Logged logged;
    for (int seed = 1; kills < wantedKills || static_cast<int>(logged.resultCoins.size()) < wantedLevels;
         ++seed) {
        ASSERT_LT(seed, 20 * wantedKills) << "the runs make no progress";
        const std::size_t resultsBefore = logged.resultCoins.size();
        const int levelsLeft = std::max(1, wantedLevels - static_cast<int>(resultsBefore));
        const auto moment = static_cast<long>(std::uniform_real_distribution<double>(0.0, span)(random));
        if (RunKilledAt(levelsLeft, seed, microseconds(moment))) ++kills;
        const Standing now = Inspect(kills);
        logged = ReadAnalytics(analytics);
        SCOPED_TRACE("after kill " + std::to_string(kills));
        EXPECT_GE(now.levelNumber, before.levelNumber) << "progress went backwards";
        // The level that was started had been stored; a won level's raise may be the write in flight.
        EXPECT_GE(now.levelNumber, logged.lastStarted);
        EXPECT_LE(now.levelNumber, logged.lastStarted + 1);
        // Every result this run logged was paid, except perhaps the last, whose write was in flight.
        const long paid = now.earned - before.earned;
        EXPECT_LE(paid, logged.CoinsSince(resultsBefore));
        EXPECT_GE(paid, logged.CoinsSince(resultsBefore) - logged.LastCoinsSince(resultsBefore));
        if (HasFailure()) break;
        span *= logged.resultCoins.size() > resultsBefore ? 0.8 : 1.04;
        before = now;
    }
    std::ifstream runs(output);
    const std::string said{std::istreambuf_iterator<char>(runs), std::istreambuf_iterator<char>()};
    EXPECT_THAT(said, ::testing::Not(::testing::HasSubstr("in use"))) << "no start was kept out";
    RecordProperty("kills", kills);
    RecordProperty("levels", static_cast<int>(logged.resultCoins.size()));
}

}  // namespace
