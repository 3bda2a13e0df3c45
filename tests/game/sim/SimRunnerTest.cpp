/*
 * Checks the headless simulation at two levels: in process, through the result object and its JSON
 * document, and from the shell, through the exit code and standard output. The in-process tests
 * fill in options, hand them to a shared helper and read back levels, turns, events and stored
 * prefs. They share one loaded copy of the game content, while every run gets new in-memory prefs,
 * so no save passes from one run to the next. The shell tests need the built program and are
 * skipped when its binary does not exist.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"
#include "testsupport/Program.h"
#include "testsupport/RealContent.h"

namespace {

// Loading happens once per suite, not once per test. The parameterised suite derived from this
// class repeats the load into the same static pointer, which works because teardown has emptied it
// by then.
class SimRunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        content = testsupport::RealContent::Load(error);
        ASSERT_NE(content, nullptr) << error;
    }
    static void TearDownTestSuite() { content.reset(); }

    // New prefs on each call are what make two runs comparable: a win stored by the first run
    // would otherwise change the level the second one starts at.
    static SimRunner::Result Run(SimRunner::Options options) {
        return SimRunner(*content, options).Run(std::make_unique<engine::MemoryPrefs>());
    }

    static inline std::unique_ptr<GameContent> content;
};

TEST_F(SimRunnerTest, TheSameSeedGivesTheSameDocument) {
    SimRunner::Options options;
    options.levels = 3;
    options.seed = 42;
    const SimRunner::Result a = Run(options);
    const SimRunner::Result b = Run(options);
    // Checked before the dumps are compared, because two runs that fail alike would also give
    // equal documents.
    ASSERT_EQ(a.exitCode, 0) << a.error;
    EXPECT_EQ(a.document.dump(), b.document.dump());
    EXPECT_EQ(a.document["levels"].size(), 3u);
}

// A level decided at its start goes through its result screens back to the map like a played one:
// the save moves on after a win only, and the document tells which it was.
TEST_F(SimRunnerTest, ALevelDecidedAtItsStartEndsAsDecided) {
    struct Case {
        SimRunner::Outcome outcome;
        const char* result;
        int storedLevel;  // CurrentLevel after the level, from 2
    };
    // The stored level counts from 0, so options.level 3 is stored as 2. A win makes it 3, and a
    // failure leaves it at 2.
    for (const Case c :
         {Case{SimRunner::Outcome::Won, "won", 3}, Case{SimRunner::Outcome::Failed, "failed", 2}}) {
        SimRunner::Options options;
        options.level = 3;
        options.outcome = c.outcome;
        const SimRunner::Result result = Run(options);
        ASSERT_EQ(result.exitCode, 0) << result.error;
        EXPECT_EQ(result.summary.won, c.outcome == SimRunner::Outcome::Won ? 1 : 0) << c.result;
        EXPECT_EQ(result.document["levels"][0]["result"], c.result);
        EXPECT_EQ(result.document["prefs"]["CurrentLevel"], c.storedLevel) << c.result;
    }
}

// --level starts the save at a level; every level after it is the one the save names then: the next
// after a win, the same again after a failure.
TEST_F(SimRunnerTest, LevelStartsTheSaveAndTheSaveNamesEveryLevelAfter) {
    SimRunner::Options options;
    options.level = 3;
    options.levels = 2;
    const SimRunner::Result result = Run(options);
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const auto& levels = result.document["levels"];
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]["number"], 3);
    EXPECT_EQ(levels[0]["index"], 2);
    // If level 3 is won, the second entry is number 4 with index 3; if it is lost, the entry is
    // number 3 with index 2 again.
    const int second = levels[0]["result"] == "won" ? 4 : 3;
    EXPECT_EQ(levels[1]["number"], second);
    EXPECT_EQ(levels[1]["index"], second - 1);
    // The last level's result raises the stored level when it is a win.
    EXPECT_EQ(result.document["prefs"]["CurrentLevel"], second - (levels[1]["result"] == "won" ? 0 : 1));
}

TEST_F(SimRunnerTest, EachLevelShowsItsBoardBlocksAndUnitsAsThePlayerSeesThem) {
    const SimRunner::Result result = Run({});
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const auto& level = result.document["levels"][0];
    EXPECT_EQ(level["firstTurn"], "Player") << "the first level opens with the player";
    int blocks = 0;
    for (const auto& cell : level["board"]["cells"]) {
        // Both lists keep a fixed length for every cell, border cells included.
        EXPECT_EQ(cell["neighbors"].size(), 4u);
        EXPECT_EQ(cell["allneighbors"].size(), 8u);
        if (cell["block"].is_null()) continue;
        ++blocks;
        const auto& unit = cell["block"]["units"][0];
        EXPECT_EQ(unit["side"], cell["block"]["playerID"]);
        EXPECT_GT(unit["health"].get<int>(), 0);
    }
    // Without this count, a board with no blocks would skip the unit checks above and still pass.
    EXPECT_GT(blocks, 0);
    EXPECT_FALSE(level["board"]["lines"].empty());
}

TEST_F(SimRunnerTest, TheTimeLineHoldsPrefsWritesAndLogLinesInOrder) {
    const SimRunner::Result result = Run({});
    const auto& events = result.document["events"];
    ASSERT_FALSE(events.empty());
    double last = 0.0;
    bool sawStart = false;
    bool sawLevelWrite = false;
    for (const auto& e : events) {
        // Equal times are allowed, since several events can fall in one frame; only a step
        // backwards fails.
        EXPECT_GE(e["t"].get<double>(), last);
        last = e["t"].get<double>();
        if (e["kind"] == "log" && e["text"] == "Varn Game Started") {
            sawStart = true;
            EXPECT_EQ(e["severity"], "info");
            // Here last already holds this event's own time, not the previous event's.
            EXPECT_LT(last, 0.01) << "logged on the first frame";
        }
        if (e["kind"] == "prefs" && e["key"] == "CurrentLevel") sawLevelWrite = true;
    }
    EXPECT_TRUE(sawStart);
    EXPECT_TRUE(sawLevelWrite);
}

// Each bot plays each level turn by turn: the sides alternate, every turn drops a piece on the board
// after it began, only the opponent's turns carry an intent, and the moves left count down to 0.
class SimTurnsTest : public SimRunnerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SimTurnsTest, EachLevelRecordsItsTurnsAndTheBoardWhenTheMovesAreSpent) {
    SimRunner::Options options;
    options.level = 2;
    options.levels = 2;
    options.seed = 5;
    options.bot = GetParam();
    const SimRunner::Result result = Run(options);
    ASSERT_EQ(result.exitCode, 0) << result.error;
    for (const auto& level : result.document["levels"]) {
        const auto& turns = level["turns"];
        const int moves = level["moves"].get<int>();
        // A move is one turn for each side, so 5 moves would give 10 turns. The check is fatal
        // because turns[0] is read next.
        ASSERT_EQ(turns.size(), static_cast<std::size_t>(2 * moves)) << level["number"];
        EXPECT_EQ(turns[0]["side"], level["firstTurn"]);
        const int cells = static_cast<int>(level["board"]["cells"].size());
        int movesLeft = moves;
        for (std::size_t i = 0; i < turns.size(); ++i) {
            const auto& turn = turns[i];
            if (i > 0) {
                EXPECT_NE(turn["side"], turns[i - 1]["side"]) << turn.dump();
            }
            // Comparing the two booleans covers both directions: an AI turn without an intent
            // fails, and so does a player turn with one.
            EXPECT_EQ(turn.contains("intent"), turn["side"] == "AI") << turn.dump();
            // Fatal because reading a null drop as a number on the next line would throw.
            ASSERT_FALSE(turn["drop"].is_null()) << turn.dump();
            EXPECT_GE(turn["drop"].get<double>(), turn["turnStart"].get<double>()) << turn.dump();
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test.
            EXPECT_EQ(turn["piece"].get<std::string>().rfind("piece:", 0), 0u) << turn.dump();
            ASSERT_FALSE(turn["cells"].empty()) << turn.dump();
            for (const auto& cell : turn["cells"]) {
                EXPECT_GE(cell.get<int>(), 0);
                EXPECT_LT(cell.get<int>(), cells);
            }
            // The count may stay the same from one turn to the next but must not rise; the check
            // after the loop then requires it to finish at 0.
            EXPECT_LE(turn["movesLeft"].get<int>(), movesLeft) << turn.dump();
            movesLeft = turn["movesLeft"].get<int>();
        }
        EXPECT_EQ(movesLeft, 0);
        ASSERT_EQ(level["boardAtEnd"]["cells"].size(), level["board"]["cells"].size());
        EXPECT_NE(level["boardAtEnd"], level["board"]) << "the drops changed the board";
    }
}

INSTANTIATE_TEST_SUITE_P(Bots, SimTurnsTest, ::testing::Values("greedy", "random"));

TEST_F(SimRunnerTest, AnUnknownBotFailsTheRunWithAReason) {
    SimRunner::Options options;
    options.bot = "clever";
    const SimRunner::Result result = Run(options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.error.find("'clever'"), std::string::npos) << result.error;
}

// One time cap and the part of the error text it must produce. Level 0 names no starting level,
// and the 30-second case shows that the run then reports level 1.
struct GuardCase {
    int level;  // SimRunner::Options::level
    double maxSeconds;
    const char* names;
};

// The guard names the level and what it was waiting for when it tripped: a stuck screen, start or
// battle reads differently.
TEST_F(SimRunnerTest, HittingTheTimeCapFailsTheRunNamingWhereItStood) {
    // The growing caps stop the run at successive stages: the start sequence, the map, the moves
    // and the result screen. Caps are printed without trailing zeros, so 3.0 reads as "3" in the
    // expected text.
    for (const GuardCase& c : {
             GuardCase{0, 0.1, "the start sequence has not ended after 0.1 simulated seconds"},
             GuardCase{3, 3.0,
                       "level 3 has not ended after 3 simulated seconds (the --max-seconds guard); "
                       "it was waiting for the level to be started from the map"},
             GuardCase{3, 12.0,
                       "level 3 has not ended after 12 simulated seconds (the --max-seconds guard); "
                       "it was waiting for the level's moves to be spent"},
             GuardCase{0, 30.0,
                       "level 1 has not ended after 30 simulated seconds (the --max-seconds guard); "
                       "it was waiting for the level's result screen"},
         }) {
        SimRunner::Options options;
        options.level = c.level;
        options.maxSeconds = c.maxSeconds;
        const SimRunner::Result result = Run(options);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.error.find(c.names), std::string::npos) << result.error;
    }
}

// The program itself: exit codes and byte-identical output.
// Standard output alone: the document must not mix with log lines.
testsupport::ProgramRun RunProgram(const std::string& arguments) {
    // The arguments join the command line unquoted, so the shell splits them at spaces.
    return testsupport::RunShell(testsupport::QuotedMergefront() + " " + arguments + " 2>/dev/null");
}

class SimCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running.
        if (!std::filesystem::exists(MERGEFRONT_BINARY)) GTEST_SKIP() << "the program is not built";
    }
};

TEST_F(SimCommandTest, OutputIsByteIdenticalForTheSameSeed) {
    const testsupport::ProgramRun a = RunProgram("sim --json --levels 2 --seed 9");
    const testsupport::ProgramRun b = RunProgram("sim --json --levels 2 --seed 9");
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.output, b.output);
    EXPECT_NE(a.output.find("\"seed\": 9"), std::string::npos);
}

TEST_F(SimCommandTest, ExitCodesTellUsageRunAndContentProblemsApart) {
    // Code 2 stands for bad arguments, an unusable log path or unusable content, and 1 for a run
    // that started and then hit its time cap.
    EXPECT_EQ(RunProgram("sim --levels 0").exitCode, 2);
    EXPECT_EQ(RunProgram("sim --max-seconds 0.05").exitCode, 1);
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "mergefront-no-content";
    std::filesystem::create_directories(empty);
    // A regular file used as a parent folder makes the log path below it impossible to open.
    const std::filesystem::path notAFolder = empty / "file";
    std::fclose(std::fopen(notAFolder.c_str(), "w"));
    EXPECT_EQ(RunProgram("sim --log " + (notAFolder / "run.log").string()).exitCode, 2);
    // This success with the default content shows that the code 2 that follows comes from the
    // changed variable.
    EXPECT_EQ(RunProgram("sim").exitCode, 0);
    // The child process inherits this variable. It is unset afterwards so that later tests in this
    // process do not see the empty folder, and the non-fatal EXPECT in between lets execution
    // reach that line.
    setenv("MERGEFRONT_CONTENT", empty.c_str(), 1);
    EXPECT_EQ(RunProgram("sim").exitCode, 2);
    unsetenv("MERGEFRONT_CONTENT");
}

}  // namespace
