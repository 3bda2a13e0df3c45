/*
 * Runs the report command as a separate process on analytics files and checks its exit code and
 * the table it prints. The tests write the event lines by hand, sound or damaged, or have the sim
 * command write them. kFunnelLines is the shared sound sample: the damaged files contain it too,
 * and its row for level 1 must come out unchanged whatever surrounds it. Skipped lines still give
 * exit code 0, while a file that cannot be read gives 2.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Program.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Single quotes make the path one shell word even with spaces in it; the path must hold no single
// quote itself.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

testsupport::ProgramRun SimTwoLevels(const std::string& analyticsFile) {
    return testsupport::RunMergefront("sim --levels 2 --level 1 --analytics " + Quoted(analyticsFile));
}

// Level 1: failed twice, abandoned once, then won on attempt 3; level 2: started once.
constexpr const char* kFunnelLines =
    R"({"event":"mission_started","level":1,"attempt":1}
{"event":"mission_failed","level":1,"attempt":2,"coins":0}
{"event":"mission_started","level":1,"attempt":2}
{"event":"mission_failed","level":1,"attempt":3,"coins":0}
{"event":"mission_abandoned","level":1,"attempt":3}
{"event":"mission_started","level":1,"attempt":3}
{"event":"mission_completed","level":1,"attempt":3,"coins":300}
{"event":"mission_started","level":2,"attempt":1}
)";

TEST(ReportCommand, PrintsEachLevelsFunnel) {
    engine::test::TempDirectory directory;
    const std::string file = directory.File("analytics.ndjson");
    std::ofstream(file) << kFunnelLines;

    const testsupport::ProgramRun run = testsupport::RunMergefront("report " + Quoted(file));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("8 event(s)"));
    EXPECT_THAT(run.output, HasSubstr("level  starts  completions  failures  abandons  attempts"));
    // Level 1 has three started lines, one completed, two failed and one abandoned, and 3 is the
    // highest attempt among them. The newline in the expected text keeps the last column from
    // matching the start of a longer number, such as 31.
    EXPECT_THAT(run.output, HasSubstr("     1       3            1         2         1         3\n"));
    EXPECT_THAT(run.output, HasSubstr("     2       1            0         0         0         1\n"));
    EXPECT_THAT(run.output, Not(HasSubstr("skipped")));
}

TEST(ReportCommand, ADamagedFileIsReadWithACountOfTheLinesSkipped) {
    engine::test::TempDirectory directory;
    const std::string file = directory.File("analytics.ndjson");
    std::ofstream(file) << kFunnelLines << "some foreign text\n"
                        << R"({"event":"level_up","level":1})" << '\n'
                        << R"({"event":"mission_started","level":-3})" << '\n'
                        << R"({"event":"mission_started","le)";

    const testsupport::ProgramRun run = testsupport::RunMergefront("report " + Quoted(file));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("8 event(s)"));
    EXPECT_THAT(run.output, HasSubstr("skipped 4 line(s)"));
    EXPECT_THAT(run.output, HasSubstr("line 9: not JSON"));
    EXPECT_THAT(run.output, HasSubstr("line 10: unknown event \"level_up\""));
    EXPECT_THAT(run.output, HasSubstr("line 11: no whole positive \"level\""));
    EXPECT_THAT(run.output, HasSubstr("line 12: cut off without an end of line"));
    EXPECT_THAT(run.output, HasSubstr("     1       3            1         2         1         3\n"));
}

TEST(ReportCommand, LinesOutOfRangeRepeatedOrTooLongAreSkippedAndCounted) {
    engine::test::TempDirectory directory;
    const std::string file = directory.File("analytics.ndjson");
    {
        // The inner block closes the stream, and so flushes it, before the report opens the file.
        std::ofstream out(file);
        // Attempts 0 and 2147483648 lie one step outside either end of the range, and "2" is a
        // fitting number but a string. The fifth line holds 3 << 20 = 3,145,728 digits, about
        // three times the 1 MiB limit.
        out << R"({"event":"mission_started","level":1,"attempt":0})" << '\n'
            << R"({"event":"mission_started","level":1,"attempt":2147483648})" << '\n'
            << R"({"event":"mission_started","level":1,"attempt":"2"})" << '\n'
            << R"({"event":"mission_started","level":1,"level":2,"attempt":1})" << '\n'
            << R"({"event":"mission_started","level":1,"attempt":1,"x":)" << std::string(3u << 20, '7')
            << "}\n"
            << kFunnelLines;
    }
    const testsupport::ProgramRun run = testsupport::RunMergefront("report " + Quoted(file));
    // Cut to 2000 characters, so that a failure can't flood the log with the long line.
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    // The sound lines follow the overlong one, so the reader has to find its end and carry on from
    // there.
    EXPECT_THAT(run.output, HasSubstr("8 event(s)"));
    EXPECT_THAT(run.output, HasSubstr("skipped 5 line(s)"));
    EXPECT_THAT(run.output, HasSubstr("line 1: an \"attempt\" outside 1 to 2147483647"));
    EXPECT_THAT(run.output, HasSubstr("line 2: an \"attempt\" outside 1 to 2147483647"));
    EXPECT_THAT(run.output, HasSubstr("line 3: an \"attempt\" outside 1 to 2147483647"));
    EXPECT_THAT(run.output, HasSubstr("line 4: a key given twice"));
    EXPECT_THAT(run.output, HasSubstr("line 5: longer than 1 MiB"));
    EXPECT_LT(run.output.size(), 5000u) << "a long line is not repeated";
    EXPECT_THAT(run.output, HasSubstr("     1       3            1         2         1         3\n"));
}

TEST(ReportCommand, AFileThatCannotBeReadIsBadInput) {
    engine::test::TempDirectory directory;
    // The second path is the temp folder itself. On POSIX a folder can be opened for reading and
    // fail only at the first read, so a successful open proves too little.
    for (const std::string& file : {directory.File("missing.ndjson"), directory.Path()}) {
        const testsupport::ProgramRun run = testsupport::RunMergefront("report " + Quoted(file));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_THAT(run.output, HasSubstr("mergefront report: "));
        EXPECT_THAT(run.output, HasSubstr(file));
    }
    EXPECT_EQ(testsupport::RunMergefront("report").exitCode, 2);
}

TEST(ReportCommand, ReadsWhatASimulatedRunWrote) {
    engine::test::TempDirectory directory;
    const std::string file = directory.File("run.ndjson");
    const testsupport::ProgramRun sim = SimTwoLevels(file);
    ASSERT_EQ(sim.exitCode, 0) << sim.output;

    const testsupport::ProgramRun run = testsupport::RunMergefront("report " + Quoted(file));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("skipped")));
    // Every level played was started at least once and ended once.
    EXPECT_THAT(run.output, ::testing::ContainsRegex("\n +1 +[1-9] +[01] +[01] +0 +1\n"));
    EXPECT_THAT(run.output, ::testing::ContainsRegex("\n +2 +1 +[01] +[01] +0 +1\n"));
}

TEST(ReportCommand, AnAnalyticsFileInAMissingFolderIsRefusedBeforeTheRun) {
    engine::test::TempDirectory directory;
    const std::string file = directory.File("gone/run.ndjson");
    const testsupport::ProgramRun sim = SimTwoLevels(file);
    EXPECT_EQ(sim.exitCode, 2) << sim.output;
    EXPECT_THAT(sim.output, HasSubstr("the folder " + directory.File("gone") + " does not exist"));
    // The summary of played levels would be printed had the simulation run, so its absence shows
    // that the path was checked first.
    EXPECT_THAT(sim.output, Not(HasSubstr("level(s) played")));
    EXPECT_FALSE(std::filesystem::exists(directory.File("gone"))) << "no folder was made";
}

}  // namespace
