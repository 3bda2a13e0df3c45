/*
 * Runs the program's balance command as a child process and checks its JSON file, SVG chart,
 * printed table and exit code. The expected figures are not stored: the tests play the same levels
 * and seeds through the sim command, add up its JSON and compare the sums with the table, so both
 * commands must agree on seeds and options. Later tests cover refused options, failing simulators,
 * a program file deleted during the run and a termination signal. Results go to a directory of
 * their own, which leaves the inherited temporary directory to show whether a child left its save
 * behind.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/OwnTempProgramTest.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Program.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A file that cannot be opened reads as an empty string, so a missing result shows up as a JSON
// parse error or a failed substring match.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BalanceCommandTest : public OwnTempProgramTest {
protected:
    // Kept apart from `temp`, so that the files a test asks for are not counted by LeftInTemp as
    // saves left behind.
    engine::test::TempDirectory out;
};

// One level played alone on a fresh save, as the simulator itself reports it.
struct Played {
    bool won;
    // Zero when the store holds no Coins entry. The save is fresh, so this balance can stand for
    // what the level brought in.
    int walletAtEnd;
    double end;
    int survivors;
};

// The simulator's error stream is dropped so that the output parses as one JSON document.
Played PlayAlone(int level, int seed) {
    const testsupport::ProgramRun run =
        testsupport::RunMergefront("sim --level " + std::to_string(level) + " --levels 1 --seed " +
                                   std::to_string(seed) + " --json 2>/dev/null");
    // ASSERT_EQ needs a function returning void, so a failed run is recorded here and the parsing
    // still goes ahead.
    EXPECT_EQ(run.exitCode, 0);
    const nlohmann::json document = nlohmann::json::parse(run.output);
    const nlohmann::json& played = document["levels"][0];
    return {played["result"] == "won", document["prefs"].value("Coins", 0), played["end"].get<double>(),
            played["survivors"]["player"].get<int>()};
}

TEST_F(BalanceCommandTest, TheTableAddsUpTheSimulatorsOwnRuns) {
    // Has to match the --seeds value written in the command; the interval arrays below hold kSeeds
    // + 1 entries, one for each possible number of wins.
    constexpr int kSeeds = 3;
    const std::string json = out.File("balance.json");
    const std::string svg = out.File("balance.svg");
    const testsupport::ProgramRun run = Mergefront(
        "balance --levels 7-8 --seeds 3 --jobs 2 --json '" + json + "' --svg '" + svg + "'", "/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(LeftInTemp(), IsEmpty()) << "every child removed its save";

    // The 95 % Wilson interval of k wins in 3, as published tables give it.
    const double low[] = {0.0, 0.0615, 0.2077, 0.4385};
    // The bounds mirror each other: high[k] is 1 - low[3 - k]. For one win in three with z = 1.96,
    // the centre is (0.3333 + 0.6403) / 2.2805 = 0.4269 and the half width 0.3654, which gives
    // 0.0615 and 0.7923. Four decimals are kept here, hence the tolerance of 1e-4 below.
    const double high[] = {0.5615, 0.7923, 0.9385, 1.0};
    const nlohmann::json table = nlohmann::json::parse(ReadText(json));
    ASSERT_EQ(table["levels"].size(), 2u);
    for (const nlohmann::json& row : table["levels"]) {
        const int level = row["level"];
        SCOPED_TRACE("level " + std::to_string(level));
        int wins = 0;
        double coins = 0.0;
        double seconds = 0.0;
        double survivors = 0.0;
        // Seeds count from 1: --seeds 3 stands for seeds 1, 2 and 3.
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const Played played = PlayAlone(level, seed);
            wins += played.won ? 1 : 0;
            coins += played.walletAtEnd;
            seconds += played.end;
            survivors += played.survivors;
        }
        EXPECT_EQ(row["runs"], kSeeds);
        EXPECT_EQ(row["wins"], wins);
        EXPECT_DOUBLE_EQ(row["winRate"].get<double>(), wins / 3.0);
        EXPECT_NEAR(row["winRateLow"].get<double>(), low[wins], 1e-4);
        EXPECT_NEAR(row["winRateHigh"].get<double>(), high[wins], 1e-4);
        // A sum of doubles can differ in its last bits with the order of adding, so the means get
        // a small tolerance.
        EXPECT_NEAR(row["meanCoins"].get<double>(), coins / kSeeds, 1e-9);
        EXPECT_NEAR(row["meanSeconds"].get<double>(), seconds / kSeeds, 1e-9);
        EXPECT_NEAR(row["meanSurvivors"].get<double>(), survivors / kSeeds, 1e-9);
        EXPECT_EQ(row["target"]["low"], 0.7);
        // The printed table shows the same level.
        EXPECT_THAT(run.output, HasSubstr("\n" + std::string(level < 10 ? "    " : "   ") +
                                          std::to_string(level) + "     3 "));
    }

    // The stretch of the careful player's band adds up the levels played of it.
    ASSERT_EQ(table["stretches"].size(), 1u);
    // The stretch keeps the full extent of its band, 6 to 20, although just levels 7 and 8 were
    // played; its runs are those two levels times three seeds, 6.
    const nlohmann::json& stretch = table["stretches"][0];
    EXPECT_EQ(stretch["firstLevel"], 6);
    EXPECT_EQ(stretch["lastLevel"], 20);
    EXPECT_EQ(stretch["runs"], 2 * kSeeds);
    EXPECT_EQ(stretch["wins"], table["levels"][0]["wins"].get<int>() + table["levels"][1]["wins"].get<int>());
    EXPECT_EQ(stretch["target"]["measure"], "each level");
    EXPECT_THAT(run.output, HasSubstr("\n  6-20 "));

    const std::string chart = ReadText(svg);
    EXPECT_THAT(chart, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_THAT(chart, HasSubstr("fill-opacity=\"0.18\"")) << "the band of levels 6-20 is shaded";
    EXPECT_THAT(chart, HasSubstr("<title>greedy bot, level 7: "));
    EXPECT_THAT(chart, HasSubstr("<title>greedy bot, level 8: "));
    EXPECT_THAT(chart, HasSubstr("</svg>"));
}

// As campaigns, each seed is one save played in order: a level counts its first try, whatever came
// before it. A longer run of the same seed, which never stops early, must show the same first tries.
TEST_F(BalanceCommandTest, ACampaignCountsEachLevelsFirstTryOfTheSeedsOwnRun) {
    constexpr int kSeeds = 2;
    constexpr int kFirst = 4;
    constexpr int kLast = 6;
    const std::string json = out.File("campaign.json");
    const testsupport::ProgramRun run = Mergefront(
        "balance --levels 4-6 --seeds 2 --jobs 2 --campaign --continue "
        "affordable --json '" +
            json + "'",
        "/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("levels in order on one save, first tries counted; upgrades greedy, "
                                      "powers sometimes, continues affordable"));

    // Indexed directly by level number, so the slots below kFirst stay zero.
    int wins[kLast + 1] = {};
    double coins[kLast + 1] = {};
    int played = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        // Twelve counts levels played, repeats included, which leaves room for retries before
        // level 6 is won.
        const testsupport::ProgramRun sim =
            testsupport::RunMergefront("sim --level 4 --levels 12 --continue affordable --seed " +
                                       std::to_string(seed) + " --json 2>/dev/null");
        ASSERT_EQ(sim.exitCode, 0);
        bool seen[kLast + 1] = {};
        bool lastWon = false;
        const nlohmann::json document = nlohmann::json::parse(sim.output);
        for (const nlohmann::json& level : document["levels"]) {
            const int number = level["number"];
            // Counted before lastWon changes, so the winning try of the last level is included and
            // whatever follows is not. For the tries 4 won, 5 lost, 5 won, 6 won, 7 lost, this
            // adds 4, while level 5 keeps its lost first try.
            if (!lastWon) ++played;
            if (number == kLast && level["result"] == "won") lastWon = true;
            // Must come after the two lines above: a won retry of level 6 is already seen, yet it
            // has to count as played and set lastWon. Testing the number first also keeps levels
            // past kLast from indexing beyond the end of `seen`.
            if (number > kLast || seen[number]) continue;
            seen[number] = true;
            wins[number] += level["result"] == "won" ? 1 : 0;
            // The payout is read instead of the wallet, because the save carries its coins from
            // level to level. A level without a payout object adds nothing.
            coins[number] += level["payout"].is_object() ? level["payout"]["coins"].get<int>() : 0;
        }
        // Without that win the count in `played` would end at the twelve-level limit and could not
        // be compared with a campaign that stops on winning.
        ASSERT_TRUE(lastWon) << "seed " << seed << " won level " << kLast << " within 12 levels";
    }
    const nlohmann::json table = nlohmann::json::parse(ReadText(json));
    EXPECT_EQ(table["campaign"], true);
    EXPECT_EQ(table["levelsPlayed"], played) << "each run stopped once it had won the last level";
    ASSERT_EQ(table["levels"].size(), 3u);
    for (const nlohmann::json& row : table["levels"]) {
        const int level = row["level"];
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_GE(level, kFirst);
        EXPECT_EQ(row["runs"], kSeeds);
        EXPECT_EQ(row["wins"], wins[level]);
        EXPECT_NEAR(row["meanCoins"].get<double>(), coins[level] / kSeeds, 1e-9);
    }
}

// Both bots play the same campaigns one after the other: a table each, one JSON array in the order
// given, one chart with both curves. The careless player's bands read the random bot's average over a
// stretch; the careful player's read the greedy bot's levels one by one.
TEST_F(BalanceCommandTest, BothBotsShareOneChartAndEachIsReadAgainstItsOwnBands) {
    const std::string json = out.File("both.json");
    const std::string svg = out.File("both.svg");
    const testsupport::ProgramRun run = Mergefront(
        "balance --levels 6-7 --seeds 3 --jobs 2 --campaign --bot "
        "greedy,random --json '" +
            json + "' --svg '" + svg + "'",
        "/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t greedyTable = run.output.find("with the greedy bot");
    const std::size_t randomTable = run.output.find("with the random bot");
    // Both positions are checked before they are compared: npos is the largest value of its type,
    // so a missing random table would otherwise pass as coming second.
    ASSERT_NE(greedyTable, std::string::npos) << run.output;
    ASSERT_NE(randomTable, std::string::npos) << run.output;
    EXPECT_LT(greedyTable, randomTable);

    const nlohmann::json documents = nlohmann::json::parse(ReadText(json));
    // Two bots give an array, while the single-bot runs above write one plain object.
    ASSERT_TRUE(documents.is_array());
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0]["bot"], "greedy");
    EXPECT_EQ(documents[1]["bot"], "random");
    for (const nlohmann::json& document : documents) {
        SCOPED_TRACE(document["bot"].get<std::string>());
        const bool careless = document["bot"] == "random";
        ASSERT_EQ(document["stretches"].size(), 1u);
        const nlohmann::json& stretch = document["stretches"][0];
        const nlohmann::json& target = stretch["target"];
        EXPECT_EQ(target["player"], careless ? "careless player" : "careful player");
        EXPECT_EQ(target["measure"], careless ? "average" : "each level");
        EXPECT_EQ(target["high"], careless ? 0.6 : 0.85);
        int wins = 0;
        int inBand = 0;
        for (const nlohmann::json& level : document["levels"]) {
            wins += level["wins"].get<int>();
            const double rate = level["winRate"];
            // Both bounds belong to the band. With three seeds a level's rate is 0, 1/3, 2/3 or 1,
            // so the count comes to 0 here; 3 wins in 4 would be inside.
            inBand += rate >= 0.7 && rate <= 0.85 ? 1 : 0;
            EXPECT_EQ(level["target"].is_null(), careless) << "level " << level["level"];
        }
        EXPECT_EQ(stretch["wins"], wins);
        EXPECT_EQ(stretch["runs"], 6);
        const double rate = stretch["winRate"];
        EXPECT_DOUBLE_EQ(rate, wins / 6.0);
        // The verdict goes by the average of the whole stretch, even where the band is read level
        // by level, and a rate equal to a bound is in band. For the greedy bot 4 wins in 6 (0.667)
        // is below, 5 (0.833) in band and 6 above.
        const char* verdict = rate > target["high"].get<double>()  ? "above"
                              : rate < target["low"].get<double>() ? "below"
                                                                   : "in band";
        EXPECT_EQ(stretch["verdict"], verdict);
        // The -1 stands for an absent key, which no real count can equal.
        EXPECT_EQ(stretch.value("levelsInBand", -1), careless ? -1 : inBand)
            << "only a band read level by level counts its levels";
    }
    EXPECT_THAT(run.output, HasSubstr("careless player: at most 60 % on average, "));
    EXPECT_THAT(run.output, HasSubstr("careful player: 70-85 % each level, "));

    const std::string chart = ReadText(svg);
    for (const char* mark :
         {"<title>greedy bot, level 6: ", "<title>greedy bot, level 7: ", "<title>random bot, level 6: ",
          "<title>random bot, level 7: ", "careless player: at most 60 % on average</text>",
          "stroke-dasharray", "<title>levels 6-20: ", "careful player: 70-85 % each level</text>"})
        EXPECT_THAT(chart, HasSubstr(mark));
}

TEST_F(BalanceCommandTest, ABadOptionIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    };
    // Some options fail on their form, such as 5-3, and others on what they refer to: 1-31 is well
    // formed but runs past level 30. The shorter messages check just the quoted value.
    const Case cases[] = {
        {"balance --levels 0-2", 2, "--levels: must be FIRST-LAST with 1 <= FIRST <= LAST"},
        {"balance --levels 5-3", 2, "(is '5-3')"},
        {"balance --levels 2-", 2, "(is '2-')"},
        {"balance --levels 1-31", 2, "--levels 1-31 goes past the content, which has levels 1 to 30"},
        {"balance --seeds 0", 2, "--seeds: must be a whole number from 1 to 1000000 (is '0')"},
        {"balance --jobs 0", 2, "--jobs: must be a whole number from 1 to 1024 (is '0')"},
        {"balance --jobs 2.5", 2, "(is '2.5')"},
        {"balance --bot lazy", 2, "--bot: lazy not in {greedy,random}"},
        {"balance --bot greedy,lazy", 2, "--bot: lazy not in {greedy,random}"},
        {"balance --upgrades all", 2, "--upgrades: all not in {never,greedy}"},
        {"balance --max-seconds nan", 2, "--max-seconds: must be a number above 0"},
        {"balance --levels 1 --seeds 1 --json /nonexistent/folder/b.json", 2,
         "cannot write the JSON file: the folder /nonexistent/folder does not exist"},
        {"balance --levels 1 --seeds 1 --svg /", 2, "cannot write the SVG file: / is a folder"},
        {"balance --levels 1 --seeds 1 --json ''", 2, "--json: must not be empty"},
    };
    for (const Case& c : cases) {
        const testsupport::ProgramRun run = Mergefront(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.message)) << c.arguments;
        EXPECT_THAT(run.output, testing::Not(HasSubstr("level  runs")))
            << "nothing was played: " << c.arguments;
    }
}

// A simulator that fails (here its hang guard trips) makes the whole run a failure that says why.
TEST_F(BalanceCommandTest, AFailedRunIsReportedAndFailsTheCommand) {
    const testsupport::ProgramRun run = Mergefront("balance --levels 4 --seeds 2 --max-seconds 1");
    // Exit code 1 marks a run that started and failed, against 2 for a refused command line. The
    // expected text holds the simulator's own "mergefront sim:" message, passed on behind the
    // seed.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("2 run(s) failed: seed 1: mergefront sim: "));
    EXPECT_THAT(run.output, HasSubstr("the --max-seconds guard"));
    EXPECT_THAT(run.output, HasSubstr("mergefront balance: 2 run(s) failed"));
    EXPECT_THAT(LeftInTemp(), IsEmpty());
}

// A build that replaces the program during a long run does not reach the run's simulators: they run
// the program that started, even once its file is gone.
TEST_F(BalanceCommandTest, TheSimulatorsRunTheStartedProgramWhenItsFileIsReplaced) {
    // The test deletes this file, so it works on a copy and leaves the real binary for the other
    // tests.
    const std::string copy = out.File("mergefront");
    std::filesystem::copy_file(MERGEFRONT_BINARY, copy);
    // Two of the eight runs go at a time, so further simulators have to start as earlier ones end,
    // and the file is removed after 0.3 seconds. Waiting on the pid makes the shell return the
    // program's own exit code.
    const testsupport::ProgramRun run = testsupport::RunShell(
        "TMPDIR='" + temp.Path() + "' '" + copy +
        "' balance --levels 1 --seeds 8 --jobs 2 2>&1 & pid=$!; sleep 0.3; rm '" + copy + "'; wait $pid");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr(": 8 run(s) on 2 job(s)"));
    EXPECT_THAT(run.output, testing::Not(HasSubstr("failed")));
}

// Stopped from outside, it stops its simulators, which remove their saves, and writes no table.
TEST_F(BalanceCommandTest, AnInterruptStopsEveryChildAndLeavesNoSaveBehind) {
    // The loop holds the signal back until a save appears in the temporary directory, so there is
    // something to clean up, and 1000 seeds keep the command busy until then. Had the signal
    // killed the program outright, the shell would report 143 (128 + 15); the expected 1 shows
    // that it caught the signal and ended by itself.
    const testsupport::ProgramRun run = testsupport::RunShell(
        Program() + " balance --seeds 1000 --jobs 3 2>&1 & pid=$!; while [ -z \"$(ls '" + temp.Path() +
        "')\" ]; do sleep 0.05; done; kill -TERM $pid; wait $pid");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("mergefront balance: interrupted before the end; no table written"));
    EXPECT_THAT(run.output, testing::Not(HasSubstr("level  runs")));
    EXPECT_THAT(LeftInTemp(), IsEmpty());
}

}  // namespace
