#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/RawDatabase.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "testsupport/Program.h"

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// A save edited by hand: every value at an end of int. Thirty levels played on it must stay in range
// (under the sanitizer build, any wrap-around stops the program).
TEST(ExtremeSaveTest, ThirtyLevelsOnASaveOfExtremeValuesPlayWithinRange) {
    if (!std::filesystem::exists(MERGEFRONT_BINARY)) GTEST_SKIP() << "the program is not built";
    engine::test::TempDirectory directory;
    const std::string save = directory.File("extreme.db");
    const std::pair<const char*, int> extremes[] = {
        {"CurrentLevel", kMax}, {"Rank", kMin},   {"Coins", kMin},      {"Trophy", kMax},
        {"Brawler", kMax},      {"Lancer", kMin}, {"Lancerlock", kMin},
    };
    {
        auto prefs = engine::SqlitePrefs::Open(save);
        for (const auto& [key, value] : extremes) prefs->SetInt(key, value);
    }

    const testsupport::ProgramRun run = testsupport::RunMergefront("sim --levels 30 --save '" + save + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* warned : {"Stored 'CurrentLevel' is 2147483647", "Stored 'Rank' is -2147483648",
                               "Stored 'Coins' is -2147483648", "Stored 'Trophy' is 2147483647",
                               "Stored 'Brawler' is 2147483647"}) {
        EXPECT_NE(run.output.find(warned), std::string::npos) << warned << " in:\n" << run.output;
    }
    auto after = engine::SqlitePrefs::Open(save);
    EXPECT_GE(after->GetInt("Rank"), 1);
    EXPECT_LE(after->GetInt("Trophy"), 9999999);
    EXPECT_LE(after->GetInt("CurrentLevel"), 9999999);
}

// Values no 32-bit store holds, written by another tool: the integer is clamped like any value out of
// range, and the text is kept in a copy of the save made before the game replaces it.
TEST(ExtremeSaveTest, ValuesThatAreNoInt32AreClampedOrCopiedAsideBeforeTheyAreReplaced) {
    if (!std::filesystem::exists(MERGEFRONT_BINARY)) GTEST_SKIP() << "the program is not built";
    engine::test::TempDirectory directory;
    const std::string save = directory.File("edited.db");
    engine::SqlitePrefs::Open(save)->SetInt("Coins", 1);
    engine::test::RawDatabase(save).Exec(
        "UPDATE prefs SET value = 2147483648 WHERE key = 'Coins';"
        "INSERT INTO prefs (key, value) VALUES ('CurrentLevel', '12abc')");

    const testsupport::ProgramRun run = testsupport::RunMergefront("sim --levels 1 --save '" + save + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("key 'Coins' holds 2147483648, beyond 32 bits; it reads as 2147483647"),
              std::string::npos)
        << run.output;
    std::string copy;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
        const std::string name = entry.path().filename();
        if (name.starts_with("edited.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            copy = entry.path();
    }
    ASSERT_FALSE(copy.empty()) << run.output;
    EXPECT_NE(run.output.find("copied it to " + copy + " before replacing what key 'CurrentLevel' held"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(engine::test::RawDatabase(copy).Query("SELECT value FROM prefs WHERE key = 'CurrentLevel'"),
              "12abc");
    EXPECT_GE(engine::SqlitePrefs::Open(save)->GetInt("Coins"), 2000000000) << "the wallet was not emptied";
}

}  // namespace
