/*
 * Runs OutputFile against real files in a temp folder: regular files, links, a FIFO and devices.
 * Write returns nullopt on success and a message otherwise, while Problem judges a path without
 * writing to it. The tests check the bytes that arrive, the kind of file the path still names and,
 * through Others, stray names left in the folder.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/OutputFile.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Reads to the end of the stream, so on a FIFO it returns once the writer has closed. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutputFileTest : public ::testing::Test {
protected:
    // Names in the folder but the ones given: what a write left behind.
    std::vector<std::string> Others(std::initializer_list<const char*> expected) const {
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(directory.Path())) {
            const std::string name = entry.path().filename();
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
        }
        return others;
    }

    engine::test::TempDirectory directory;
    std::string out = directory.File("out.json");
};

TEST_F(OutputFileTest, ARegularFileIsReplacedWholeAndKeepsItsRights) {
    std::ofstream(out) << "old";
    // 0600 differs from the 0644 that a usual umask gives a new file, so a replacement that
    // dropped the rights would show.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
    // A reader that opened the old file before the write still sees the old file, whole.
    fs::create_hard_link(out, directory.File("reader"));
    EXPECT_EQ(OutputFile::Write(out, "new text"), std::nullopt);
    EXPECT_EQ(ReadBytes(out), "new text");
    // The hard link shares the old file's inode. Had Write refilled that file in place, this name
    // would read "new text" too.
    EXPECT_EQ(ReadBytes(directory.File("reader")), "old");
    EXPECT_EQ(fs::status(out).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(Others({"out.json", "reader"}), ::testing::IsEmpty()) << "no temporary file is left";
}

TEST_F(OutputFileTest, ALinkToARegularFileStaysALinkAndItsFileIsReplaced) {
    std::ofstream(directory.File("real.json")) << "old";
    fs::create_symlink(directory.File("real.json"), out);
    // A rename onto out itself would put a regular file in the link's place, so the link has to be
    // followed to its target first.
    EXPECT_EQ(OutputFile::Write(out, "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(out));
    EXPECT_EQ(ReadBytes(directory.File("real.json")), "new");
    EXPECT_THAT(Others({"out.json", "real.json"}), ::testing::IsEmpty());
}

TEST_F(OutputFileTest, NothingThereOrADanglingLinkBecomesTheFile) {
    EXPECT_EQ(OutputFile::Write(out, "made"), std::nullopt);
    EXPECT_EQ(ReadBytes(out), "made");
    fs::create_symlink(directory.File("target.json"), directory.File("link.json"));
    EXPECT_EQ(OutputFile::Write(directory.File("link.json"), "through"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(directory.File("link.json")));
    EXPECT_EQ(ReadBytes(directory.File("target.json")), "through");
}

TEST_F(OutputFileTest, AFifoIsWrittenThroughAndStaysAFifo) {
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    // Opening a FIFO blocks until its other end is opened too, so the reader needs a thread of its
    // own; on this one the test would wait for ever.
    std::future<std::string> reader = std::async(std::launch::async, [this] { return ReadBytes(out); });
    EXPECT_EQ(OutputFile::Write(out, "piped"), std::nullopt);
    EXPECT_EQ(reader.get(), "piped");
    EXPECT_TRUE(fs::is_fifo(out));
}

TEST_F(OutputFileTest, ADeviceIsWrittenThroughAndAFullOneIsAFailure) {
    EXPECT_EQ(OutputFile::Write("/dev/null", "gone"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // /dev/full can be opened but fails writes with ENOSPC. With buffered output that error may
    // show only at the flush or close, so success can't be told before then.
    const std::optional<std::string> full = OutputFile::Write("/dev/full", "too much");
    ASSERT_TRUE(full.has_value()) << "a full disk is no success";
    EXPECT_THAT(*full, HasSubstr("/dev/full"));
    EXPECT_THAT(*full, HasSubstr("No space left on device"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(OutputFileTest, APathThatCannotBeWrittenIsToldBeforeAndCreatesNothing) {
    struct Case {
        std::string path;
        std::string problem;
    };
    std::ofstream(directory.File("plain")) << "x";
    const Case cases[] = {
        {"", "the file name is empty"},
        {directory.Path(), "is a folder"},
        {directory.File("missing/deeper/out.json"),
         "the folder " + directory.File("missing/deeper") + " does not exist"},
        {directory.File("plain/out.json"), "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<std::string> problem = OutputFile::Problem(c.path);
        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(*problem, HasSubstr(c.problem));
    }
    // Neither the missing folders nor a probe file may have appeared.
    EXPECT_THAT(Others({"plain"}), ::testing::IsEmpty());
    for (const char* usable : {"/dev/null", "/dev/full"})
        EXPECT_EQ(OutputFile::Problem(usable), std::nullopt);
    EXPECT_EQ(OutputFile::Problem(out), std::nullopt) << "a new file in a folder that exists";
}

}  // namespace
}  // namespace app
