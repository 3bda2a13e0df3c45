/*
 * Holds a save open in a forked child process, then runs the built program on the same file to
 * show that a second program is kept out. OtherProgram opens the save, stores progress and reports
 * over a pipe whether it may write; a test goes on only when Holds() is true. A refused run must
 * exit with 1 and leave the save's bytes as they were. The cases vary the command, then the path
 * that names the save, and the last test kills the holder and expects the next run to start.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Program.h"

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Another program playing on the save: a child process that opens it and waits to be killed.
class OtherProgram {
public:
    // Returns only once the child has opened and written the save, or failed to, so the tests need
    // no sleep. If pipe or fork fails, Holds() stays false.
    explicit OtherProgram(const std::string& save) {
        int ready[2];
        if (pipe(ready) != 0) return;
        child = fork();
        if (child == 0) {
            // The endless loop below never leaves this scope, so prefs is not destroyed and the
            // save stays open until the child is killed. It also keeps the child from running on
            // into the test's own code.
            auto prefs = engine::SqlitePrefs::Open(save);
            prefs->SetInt("CurrentLevel", 4);
            const char opened = prefs->IsPersistent() ? 'y' : 'n';
            // _exit skips the exit handlers copied from the test process, which belong to the
            // parent.
            if (write(ready[1], &opened, 1) != 1) _exit(1);
            for (;;) pause();
        }
        // The parent's copy of the write end has to be closed before the read. Otherwise a child
        // that died without writing would leave read waiting for ever; now read returns 0 and the
        // answer is 'n'.
        close(ready[1]);
        char opened = 'n';
        if (read(ready[0], &opened, 1) != 1) opened = 'n';
        close(ready[0]);
        holds = opened == 'y';
    }
    ~OtherProgram() { Crash(); }

    bool Holds() const { return holds; }
    // Dies without any clean-up, as a crash would.
    void Crash() {
        // A child of -1, after a failed fork or an earlier Crash, has to stop here: kill(-1) would
        // signal every process this user may signal.
        if (child <= 0) return;
        kill(child, SIGKILL);
        // Waits until the process is gone, and its open files with it, before another program
        // tries the save; this also reaps the zombie.
        waitpid(child, nullptr, 0);
        child = -1;
    }

private:
    pid_t child = -1;
    bool holds = false;
};

struct ClaimCase {
    // Becomes the end of the test's name, where gtest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* arguments;  // before --save
    const char* message;
};

class SaveClaimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MERGEFRONT_BINARY)) GTEST_SKIP() << "the program is not built";
    }

    engine::test::TempDirectory directory;
    std::string save = directory.File("prefs.db");
};

class SaveClaimTest : public SaveClaimFixture, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(SaveClaimTest, ASecondProgramOnTheSaveIsRefusedAndLeavesItAlone) {
    const ClaimCase& c = GetParam();
    OtherProgram other(save);
    ASSERT_TRUE(other.Holds());
    const std::string before = ReadBytes(save);

    const testsupport::ProgramRun refused =
        testsupport::RunMergefront(std::string(c.arguments) + " --save '" + save + "'");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find(c.message), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find(save), std::string::npos) << "names the file: " << refused.output;
    EXPECT_EQ(ReadBytes(save), before) << "the refused program wrote nothing";
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveClaimTest,
                         ::testing::Values(ClaimCase{"sim", "sim --levels 1", "is in use by another program"},
                                           ClaimCase{"shot", "shot --frames 1 --out /dev/null",
                                                     "is in use by another program"},
                                           ClaimCase{"play", "play", "the game is already running"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another name for the save that the other program holds; made once the save exists.
struct AliasCase {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and get the folder and
    // the save as arguments.
    std::string (*make)(const engine::test::TempDirectory& directory, const std::string& save);
};

class SaveClaimAliasTest : public SaveClaimFixture, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(SaveClaimAliasTest, TheClaimHoldsWhateverPathNamesTheSave) {
    OtherProgram other(save);
    ASSERT_TRUE(other.Holds());
    const std::string before = ReadBytes(save);
    const std::string alias = GetParam().make(directory, save);

    const testsupport::ProgramRun refused =
        testsupport::RunMergefront("sim --levels 1 --save '" + alias + "'");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("is in use by another program"), std::string::npos) << refused.output;
    EXPECT_EQ(ReadBytes(save), before) << "the refused program wrote nothing";
}

namespace fs = std::filesystem;

INSTANTIATE_TEST_SUITE_P(
    Aliases, SaveClaimAliasTest,
    ::testing::Values(AliasCase{"symbolic_link",
                                [](const engine::test::TempDirectory& d, const std::string& save) {
                                    fs::create_symlink(save, d.File("link.db"));
                                    return d.File("link.db");
                                }},
                      AliasCase{"hard_link",
                                [](const engine::test::TempDirectory& d, const std::string& save) {
                                    // A hard link is a second name for the same inode, and
                                    // resolving it doesn't lead back to the first name. The claim
                                    // therefore has to hang on the file itself, not on its path.
                                    fs::create_hard_link(save, d.File("hard.db"));
                                    return d.File("hard.db");
                                }},
                      AliasCase{"relative_alias",
                                [](const engine::test::TempDirectory& d, const std::string&) {
                                    // The folder has to exist, because the system walks into sub
                                    // before the dots lead back out.
                                    fs::create_directory(d.File("sub"));
                                    return d.File("sub/../prefs.db");
                                }},
                      AliasCase{"link_to_its_folder",
                                [](const engine::test::TempDirectory& d, const std::string&) {
                                    fs::create_directory_symlink(d.Path(), d.File("folder"));
                                    return d.File("folder/prefs.db");
                                }},
                      // Older builds claimed the save through a file beside it, which anyone could delete.
                      AliasCase{"no_lock_file_beside_it",
                                [](const engine::test::TempDirectory& d, const std::string& save) {
                                    EXPECT_FALSE(fs::exists(save + ".lock"));
                                    return d.File("prefs.db");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveClaimTest, ACrashedProgramLeavesNoClaimBehind) {
    OtherProgram other(save);
    ASSERT_TRUE(other.Holds());
    other.Crash();
    const testsupport::ProgramRun run =
        testsupport::RunMergefront("sim --levels 1 --json --save '" + save + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // It played on from the crashed program's progress.
    EXPECT_NE(run.output.find("\"number\": 5"), std::string::npos);
}

}  // namespace
