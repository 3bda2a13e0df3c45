/*
 * Checks what the log hands to captures and to a file. A LogCapture collects the lines written
 * during its lifetime, and the tests read them back as plain text, by level or as full entries.
 * Console level and log file are global settings of Log, so a test that changes one puts it back
 * or switches it off before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

TEST(LogCapture, CollectsMessageTextWithItsLevel) {
    LogCapture capture;
    Log::Info("Level {} started", 3);
    Log::Warning("Max upgrade reached");
    Log::Error("{} went {}", "save", "wrong");
    // Doubled braces are the format syntax for literal ones, so the text arrives with single
    // braces.
    Log::Info("braces {{kept}}");

    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"Level 3 started", "Max upgrade reached",
                                                         "save went wrong", "braces {kept}"}));
    EXPECT_EQ(capture.Warnings(), (std::vector<std::string>{"Max upgrade reached"}));
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"save went wrong"}));
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
    EXPECT_TRUE(capture.Contains("upgrade"));
    EXPECT_FALSE(capture.Contains("Level 4"));
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(LogCapture, SeesOnlyLinesWrittenWhileItLives) {
    Log::Info("before");
    // The optional lets this capture end in the middle of the test. While the inner one lives both
    // receive the same line, so captures do not take lines from each other.
    std::optional<LogCapture> outer(std::in_place);
    {
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Lines(), (std::vector<std::string>{"both"}));
    }
    Log::Info("outer only");
    EXPECT_EQ(outer->Lines(), (std::vector<std::string>{"both", "outer only"}));
    outer.reset();
    LogCapture later;
    Log::Info("after");
    EXPECT_EQ(later.Lines(), (std::vector<std::string>{"after"}));
}

TEST(LogCapture, QuietConsoleStillCaptures) {
    Log::SetConsoleLevel(LogLevel::Off);
    LogCapture capture;
    Log::Error("hidden from the console");
    // Put back at once, since the level would otherwise stay off for the tests that run later in
    // this process.
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(LogCapture, TellsTrailLinesFromConsoleLines) {
    LogCapture capture;
    // Logged at Error level on purpose: both entries have the same level, so only the trail flag
    // can tell them apart.
    Log::Trail(LogLevel::Error, "an event of normal play");
    Log::Error("a fault");
    const std::vector<LogCapture::Line> lines = capture.Entries();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].trail);
    EXPECT_FALSE(lines[1].trail);
    EXPECT_EQ(lines[1].level, LogLevel::Error);
}

// Reads the whole file. One that cannot be opened gives an empty string, so a missing log fails at
// the search for its text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFile, AppendsLinesUntilSwitchedOff) {
    test::TempDirectory directory;
    const std::string path = directory.File("logs/run.log");
    ASSERT_TRUE(Log::SetFile(path));
    Log::Warning("first {}", 1);
    // Ends the output to the file, so the Info line that follows has to stay out of it.
    ASSERT_TRUE(Log::SetFile(""));
    Log::Info("not in the file");

    const std::string text = ReadText(path);
    // The level in brackets stands directly before the formatted text. The whole file is printed
    // if the search fails.
    EXPECT_NE(text.find("[warning] first 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("not in the file"), std::string::npos);
}

TEST(LogFile, UnopenableFileIsReportedNotThrown) {
    test::TempDirectory directory;
    LogCapture capture;
    EXPECT_FALSE(Log::SetFile(directory.Path()));  // a directory cannot be a log file
    // The failed call also logs exactly one error, and that error names the path.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find(directory.Path()), std::string::npos);
}

}  // namespace
}  // namespace engine
