/*
 * Runs the real program with bad arguments, unwritable outputs, a missing display, a time limit
 * and a termination signal, and checks how each run ends. The exit codes follow one scheme: 2 for
 * a command line refused before any work, 1 for a run that started and failed, 0 for success. Most
 * tests walk a table of command lines and look for the message each must print; several also
 * require the temporary directory to be empty afterwards. The last test compares the two forms of
 * sim's result, summary and JSON, over two equally prepared saves.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/SqlitePrefs.h"
#include "tests/app/OwnTempProgramTest.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Program.h"

namespace {

using Outcome = testsupport::ProgramRun;

class CommandFaultsTest : public OwnTempProgramTest {};

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST_F(CommandFaultsTest, AValueOutOfItsRangeIsABadCommandLineThatSaysWhatIsWrong) {
    struct Case {
        const char* arguments;
        const char* expected;
    };
    // Many values sit just outside a limit: 18446744073709551616 is 2^64, one more than a 64-bit
    // seed can hold, and 2147483648 is 2^31, one more than a 32-bit int. The level is checked
    // twice: 2147483647 passes the number range and is then refused, like 31, because the content
    // ends at level 30. Where the expected text is just the quoted value, the rest of the message
    // is left unchecked.
    const Case cases[] = {
        {"sim --max-seconds nan",
         "mergefront sim: --max-seconds: must be a number above 0 and at most 86400 (is 'nan')"},
        {"sim --max-seconds inf",
         "mergefront sim: --max-seconds: must be a number above 0 and at most 86400 (is 'inf')"},
        {"sim --max-seconds -5",
         "mergefront sim: --max-seconds: must be a number above 0 and at most 86400 (is '-5')"},
        {"sim --max-seconds 0",
         "mergefront sim: --max-seconds: must be a number above 0 and at most 86400 (is '0')"},
        {"sim --seed -1",
         "mergefront sim: --seed: must be a whole number from 0 to 18446744073709551615 (is '-1')"},
        {"sim --seed 18446744073709551616",
         "mergefront sim: --seed: must be a whole number from 0 to 18446744073709551615 (is "
         "'18446744073709551616')"},
        {"sim --levels 0", "mergefront sim: --levels: must be a whole number from 1 to 100000 (is '0')"},
        {"sim --levels 1.5", "mergefront sim: --levels: must be a whole number from 1 to 100000 (is '1.5')"},
        {"sim --levels 100001",
         "mergefront sim: --levels: must be a whole number from 1 to 100000 (is '100001')"},
        {"sim --levels 2147483648",
         "mergefront sim: --levels: must be a whole number from 1 to 100000 (is '2147483648')"},
        {"sim --level 0", "mergefront sim: --level: must be a whole number from 1 to 2147483647 (is '0')"},
        {"sim --level 2147483648",
         "mergefront sim: --level: must be a whole number from 1 to 2147483647 (is '2147483648')"},
        {"sim --level 2147483647",
         "mergefront sim: --level 2147483647 is not a level of the content, which has levels 1 to 30"},
        {"sim --level 31",
         "mergefront sim: --level 31 is not a level of the content, which has levels 1 to 30"},
        {"sim --bot clever", "mergefront sim: --bot: clever not in {greedy,random}"},
        {"sim --continue always", "mergefront sim: --continue: always not in {never,affordable}"},
        {"sim --upgrades always", "mergefront sim: --upgrades: always not in {never,greedy}"},
        {"sim --powers often", "mergefront sim: --powers: often not in {never,sometimes}"},
        {"shot --out x.png --frames 0",
         "mergefront shot: --frames: must be a whole number from 1 to 1000000 (is '0')"},
        {"shot --out x.png --frames 1000001",
         "mergefront shot: --frames: must be a whole number from 1 to 1000000 (is '1000001')"},
        {"shot --out x.png --seed -1",
         "mergefront shot: --seed: must be a whole number from 0 to 18446744073709551615 (is '-1')"},
        {"shot --out x.png --window 99999x99999",
         "mergefront shot: --window: must be WIDTHxHEIGHT with each side from 64 to 4096 pixels, for example "
         "540x960 (is '99999x99999')"},
        {"shot --out x.png --window 540x", "(is '540x')"},
        {"play --window 63x960",
         "mergefront play: --window: must be WIDTHxHEIGHT with each side from 64 to 4096 pixels"},
        {"play --window 540x960x2", "(is '540x960x2')"},
        {"sim --until-level 31",
         "mergefront sim: --until-level 31 is not a level of the content, which has levels 1 to 30"},
        // An empty name given by mistake is not taken as no name.
        {"sim --save ''", "mergefront sim: --save: must not be empty"},
        {"sim --log ''", "mergefront sim: --log: must not be empty"},
        {"sim --analytics ''", "mergefront sim: --analytics: must not be empty"},
        {"play --save ''", "mergefront play: --save: must not be empty"},
        {"shot --out ''", "mergefront shot: --out: must not be empty"},
        {"balance --json ''", "mergefront balance: --json: must not be empty"},
        {"validate ''", "mergefront validate: dir: must not be empty"},
        {"report ''", "mergefront report: file: must not be empty"},
        {"roster export ''", "mergefront roster export: file: must not be empty"},
        // Given twice, which of the two was meant cannot be told.
        {"sim --seed 1 --seed 2", "mergefront sim: --seed: At Most 1 required but received 2"},
        {"sim --json --json", "mergefront sim: --json is given 2 times; give it once"},
        {"balance --campaign --campaign", "mergefront balance: --campaign is given 2 times; give it once"},
        // An output that cannot be written is refused before any work, and nothing is made.
        {"sim --log /missing/dir/x.log", "cannot write the log file: the folder /missing/dir does not exist"},
        {"sim --analytics /dev/full", "the analytics file /dev/full is no regular file"},
        {"shot --out /missing/dir/x.png",
         "cannot write the PNG file: the folder /missing/dir does not exist"},
        {"roster export /", "cannot export: / is a folder"},
        // An endless input is refused once it outgrows any content file, not read until memory runs out.
        {"roster import /dev/zero", "/dev/zero is larger than 16 MiB"},
        // Whatever CLI11 refuses is told under the command's name too.
        {"bogus", "mergefront: The following argument was not expected: bogus"},
        {"roster", "mergefront roster: A subcommand is required"},
        {"roster export", "mergefront roster export: file is required"},
        {"shot", "mergefront shot: --out is required"},
    };
    for (const Case& c : cases) {
        const Outcome run = Mergefront(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.expected)) << c.arguments;
        // Checked inside the loop because all cases share one temporary directory; a leftover is
        // then reported with the command line that made it.
        EXPECT_THAT(LeftInTemp(), IsEmpty()) << c.arguments;
    }
}

// On Linux /dev/full opens normally and fails each write with "No space left on device". The fault
// therefore appears after the command has begun, which makes the exit code 1. The analytics option
// above refuses the same path with 2, since it demands a regular file.
TEST_F(CommandFaultsTest, AWriteThatFailsPartWayIsAFailedRunThatSaysWhy) {
    struct Case {
        const char* arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"roster export /dev/full", "mergefront roster: cannot write /dev/full: No space left on device"},
        {"sim --levels 1 --log /dev/full", "mergefront sim: the log did not reach /dev/full"},
        {"balance --levels 1 --seeds 1 --jobs 1 --svg /dev/full", "cannot write /dev/full: No space left"},
    };
    for (const Case& c : cases) {
        const Outcome run = Mergefront(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.expected)) << c.arguments;
    }
}

TEST_F(CommandFaultsTest, AnOutputThatIsNoFileIsWrittenThroughAndLeftWhatItWas) {
    const std::string link = temp.File("stdout");
    // The link leads to descriptor 1 of whichever process opens it, so the exporting program
    // reaches its own standard output through a path that looks like an ordinary file name.
    std::filesystem::create_symlink("/proc/self/fd/1", link);
    const Outcome run = Mergefront("roster export '" + link + "'", "/dev/null");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("\"characters\": [")) << "the records came out on standard output";
    // An export that wrote a new file and renamed it over the path would have replaced the link.
    // is_symlink looks at the link itself, not at what it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Without a display the window cannot open: the game says so and ends at once instead of waiting.
TEST_F(CommandFaultsTest, PlayWithoutADisplayIsAFailedRunThatSaysWhy) {
    // Both display variables are removed, and SDL is given its offscreen driver, which needs no
    // display; the command must still refuse to play. The save path keeps the run inside the
    // temporary directory.
    const Outcome run = testsupport::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen " +
                                              Program() + " play --save '" + temp.File("play.db") + "' 2>&1");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("mergefront play: no display available"));
}

// Five levels take well over 150 simulated seconds together, while each takes far less.
TEST_F(CommandFaultsTest, TheTimeGuardCountsEachLevelAndNamesTheOneThatRunsOver) {
    // A guard that added the levels together would stop this run, so its success shows that the
    // clock starts again with each level.
    const Outcome passes = Mergefront("sim --levels 5 --max-seconds 150");
    EXPECT_EQ(passes.exitCode, 0) << passes.output;
    EXPECT_THAT(passes.output, HasSubstr("5 level(s) played"));

    // Level 9 is the first of the two and already exceeds 5 seconds, so the run ends with no level
    // completed and level 10 is not reached.
    const Outcome fails = Mergefront("sim --level 9 --levels 2 --seed 2 --max-seconds 5");
    EXPECT_EQ(fails.exitCode, 1) << fails.output;
    EXPECT_THAT(fails.output, HasSubstr("mergefront sim: 0 level(s) played with seed 2")) << "how far it got";
    EXPECT_THAT(fails.output, HasSubstr("mergefront sim: level 9 has not ended after 5 simulated seconds"));
}

TEST_F(CommandFaultsTest, ASimulationsTemporarySaveIsGoneAfterTheRunWhateverItsEnd) {
    struct Case {
        const char* arguments;
        int exitCode;
    };
    // The cases cover a normal end, the time guard on two different levels, and a refused command
    // line. The last path uses the program's binary as if it were a folder, so no log can be
    // created there. MERGEFRONT_BINARY has to be a string literal, since it is joined to its
    // neighbours at compile time.
    const Case cases[] = {
        {"sim --levels 2", 0},
        {"sim --max-seconds 1", 1},
        {"sim --level 3 --max-seconds 10", 1},
        {"sim --log '" MERGEFRONT_BINARY "/run.log'", 2},
    };
    for (const Case& c : cases) {
        const Outcome run = Mergefront(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_THAT(LeftInTemp(), IsEmpty()) << c.arguments;
    }
}

// Stopped from outside (the shell's Ctrl-C or a SIGTERM) once its save exists, the run ends as a
// failed one, after removing the save.
TEST_F(CommandFaultsTest, AnInterruptedSimulationRemovesItsTemporarySave) {
    // A thousand levels keep the simulator running while the shell polls for the save, and the
    // signal is sent once the directory is no longer empty. The final wait hands on the program's
    // exit code; a process killed by the signal itself would give 143 instead of 1.
    const Outcome run =
        testsupport::RunShell(Program() + " sim --levels 1000 2>&1 & pid=$!; while [ -z \"$(ls '" +
                              temp.Path() + "')\" ]; do sleep 0.05; done; kill -TERM $pid; wait $pid");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("mergefront sim: the run was interrupted during "));
    EXPECT_THAT(LeftInTemp(), IsEmpty());
}

// The summary shows the same run as the document: the levels' results, and the store at the end
// (a returning player's, so that no default stands in for it).
TEST_F(CommandFaultsTest, TheSummaryAgreesWithTheRunsDocument) {
    // Each run changes its store, so the two get separate files with the same contents. On a
    // shared file the second run would start from the first one's results.
    const std::string saves[] = {temp.File("summary.db"), temp.File("document.db")};
    for (const std::string& save : saves) {
        const auto store = engine::SqlitePrefs::Open(save);
        store->SetInt("Coins", 1234);
        store->SetInt("Rank", 500);
        // Written out before the program opens the file in a process of its own.
        store->Save();
    }
    // Ends inside an open quote, which each call closes after adding its save path.
    const std::string run = "sim --level 29 --levels 3 --seed 1 --save '";
    const Outcome summary = Mergefront(run + saves[0] + "'");
    // The output of this run has to be pure JSON, as it is parsed whole below.
    const Outcome document = Mergefront(run + saves[1] + "' --json", "/dev/null");
    ASSERT_EQ(summary.exitCode, 0) << summary.output;
    ASSERT_EQ(document.exitCode, 0) << document.output;
    const nlohmann::json doc = nlohmann::json::parse(document.output);
    int won = 0;
    for (const auto& level : doc["levels"]) won += level["result"] == "won" ? 1 : 0;
    // With three levels a mixed result is 1 won and 2 failed or the reverse. The two counts then
    // differ, so a summary that swapped them would not match. If a change to the levels or the bot
    // makes the results uniform, choose another seed or starting level.
    ASSERT_TRUE(won > 0 && won < 3) << "the run should have won and failed levels";
    const auto& prefs = doc["prefs"];
    const std::string expected = "mergefront sim: 3 level(s) played with seed 1: " + std::to_string(won) +
                                 " won, " + std::to_string(3 - won) +
                                 " failed\nat the end: " + std::to_string(prefs["Coins"].get<int>()) +
                                 " coins, " + std::to_string(prefs["Trophy"].get<int>()) +
                                 " trophies, rank " + std::to_string(prefs["Rank"].get<int>()) + "\n";
    // Compared whole, not by substring, so an extra line or a missing final newline fails the test
    // too.
    EXPECT_EQ(summary.output, expected);
}

}  // namespace
