/*
 * Checks what the SQLite store does to the file on disk: that writes persist, that damaged or
 * foreign files are moved aside, that batches land whole or not at all, and how it acts when the
 * save is locked, in use or read-only. Most tests open the store on the fixture's path, disturb
 * the file through RawDatabase or raw bytes, and then look at the log, the files and a reopened
 * store. A store has to be closed before the save is opened again, since a second one is refused.
 * Two tests fork, to kill a writer or to drop its rights.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/RawDatabase.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

using test::RawDatabase;

// Binary mode keeps the bytes exact. A file that cannot be opened reads as empty.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file; the temporary stream closes at the end of the statement, so the bytes
// are written out on return.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefs> Open() { return SqlitePrefs::Open(path); }

    // The one file the store moved aside, or "" when there is not exactly one.
    std::string AsideFile() const {
        std::string found;
        int count = 0;
        // The save's folder has to exist by now, or the iterator throws. The -wal and -shm files
        // that move along are not counted, so one moved save with both of them still counts as
        // one.
        for (const auto& entry : std::filesystem::directory_iterator(SaveDirectory())) {
            const std::string name = entry.path().filename();
            if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found = entry.path();
                ++count;
            }
        }
        return count == 1 ? found : "";
    }

    std::filesystem::path SaveDirectory() const { return std::filesystem::path(path).parent_path(); }

    // A real save holding a few keys, closed again.
    void WriteSave() {
        // The store closes when it goes out of scope, so callers can damage, lock or reopen the
        // file right away.
        auto prefs = Open();
        for (int i = 0; i < 50; ++i) prefs->SetInt("level/" + std::to_string(i), i);
    }

    // Declared before path, which is built from it. The path is not const because the read-only
    // tests point it at another folder, and Open and SaveDirectory follow it.
    test::TempDirectory directory;
    std::string path = directory.File("saves/player/prefs.db");
    LogCapture log;
};

TEST_F(SqlitePrefsTest, KeysPersistExactlyAcrossReopen) {
    // Keys that would break if they were pasted into SQL, matched as patterns, trimmed or cut at a
    // nul. The explicit length 10 keeps the part after the nul, which a C string would lose.
    const std::vector<std::pair<std::string, int>> cases = {
        {"coins", 120},
        {"it's", -1},
        {"say \"hi\"", 2},
        {"a; DROP TABLE prefs; --", 3},
        {"100%_done", 4},
        {"with spaces  and\ttabs", 5},
        {"\xE6\x88\x98\xE5\x9C\xBA \xF0\x9F\x8F\xB0", 6},
        {"", 7},
        {std::string("nul\0inside", 10), 8},
        {"max", INT_MAX},
        {"min", INT_MIN},
    };
    {
        auto prefs = Open();
        ASSERT_TRUE(prefs->IsPersistent());
        // Flipping the lowest bit gives a different value in every case, 120 becoming 121, so a
        // lost overwrite would show after reopening.
        for (const auto& [key, value] : cases) prefs->SetInt(key, value ^ 1);  // overwritten next
        for (const auto& [key, value] : cases) prefs->SetInt(key, value);
        prefs->SetInt("gone", 9);
        prefs->DeleteKey("gone");
    }
    auto reopened = Open();
    // The default 999 is none of the stored values, so a missing key cannot pass for a stored one.
    for (const auto& [key, value] : cases)
        EXPECT_EQ(reopened->GetInt(key, 999), value) << "key '" << key << "'";
    EXPECT_FALSE(reopened->Has("gone"));
    EXPECT_EQ(reopened->Entries().size(), cases.size());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(AsideFile(), "") << "a sound file stays where it is";
}

TEST_F(SqlitePrefsTest, EachWriteIsCommittedToAWriteAheadLogAtOnce) {
    auto prefs = Open();
    prefs->SetInt("stars", 11);
    // A second connection sees only committed data, so finding the value while the store is still
    // open proves that the write did not wait for Save or closing.
    RawDatabase other(path);
    EXPECT_EQ(other.Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'stars'"), "11");
    prefs->DeleteKey("stars");
    EXPECT_EQ(other.Query("SELECT count(*) FROM prefs"), "0");
}

struct DamageCase {
    const char* name;
    // Turns the sound save at the path into a damaged one.
    void (*damage)(const std::string& path);
};

const DamageCase kDamage[] = {
    {"text garbage",
     [](const std::string& path) {
         // SQLite knows its files by a fixed text in the first 16 bytes; here they are all 'x'.
         std::string garbage(5000, 'x');
         garbage.append("not a database");
         WriteBytes(path, garbage);
     }},
    {"zeroed header",
     [](const std::string& path) {
         std::string bytes = ReadBytes(path);
         // The SQLite header is the first 100 bytes; the pages after it stay sound.
         std::fill(bytes.begin(), bytes.begin() + 100, '\0');
         WriteBytes(path, bytes);
     }},
    {"overwritten table pages",
     [](const std::string& path) {
         // The file still looks like a database at its start, so the damage shows only when the
         // table is read. From offset 4096 on, the bytes become 7, 38, 69 and so on.
         std::string bytes = ReadBytes(path);
         // Keep page one (the header and schema) and scramble what the table's pages hold.
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
         WriteBytes(path, bytes);
     }},
};

class SqlitePrefsDamage : public SqlitePrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqlitePrefsDamage, DamagedFileIsMovedAsideAndDefaultsRead) {
    WriteSave();
    {
        // Moves everything from the write-ahead log into the main file and empties the log.
        // Otherwise the rows could live in the log, outside the bytes about to be damaged. The
        // scope closes this connection first.
        RawDatabase checkpoint(path);
        checkpoint.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    GetParam().damage(path);
    // Has to be read before the store opens, because opening moves the file away.
    const std::string damaged = ReadBytes(path);

    auto prefs = Open();
    const std::string aside = AsideFile();
    ASSERT_NE(aside, "");
    EXPECT_EQ(ReadBytes(aside), damaged) << "the player's file is kept byte for byte";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
    EXPECT_NE(log.Errors()[0].find(aside), std::string::npos);

    EXPECT_TRUE(prefs->IsPersistent());
    EXPECT_FALSE(prefs->Has("level/3"));
    prefs->SetInt("fresh", 1);
    // Closes the first store, as a second one on the same save would be refused.
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("fresh"), 1) << "the fresh file works";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqlitePrefsDamage, ::testing::ValuesIn(kDamage), [](const auto& info) {
    std::string name = info.param.name;
    // Test names allow only letters, digits and underscores, so "text garbage" becomes
    // "text_garbage".
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST_F(SqlitePrefsTest, SideFilesTravelWithTheDamagedFile) {
    std::filesystem::create_directories(SaveDirectory());
    WriteBytes(path, "garbage");
    WriteBytes(path + "-wal", "journal");
    WriteBytes(path + "-shm", "shared");
    auto prefs = Open();
    const std::string aside = AsideFile();
    ASSERT_NE(aside, "");
    EXPECT_EQ(ReadBytes(aside + "-wal"), "journal");
    // The shared-memory file is only an index SQLite rebuilds; it has to move, not to stay the same.
    EXPECT_TRUE(std::filesystem::exists(aside + "-shm"));
    // Reads as empty if there is no such file, which passes as well; only the old contents are
    // ruled out.
    EXPECT_NE(ReadBytes(path + "-wal"), "journal") << "the old journal must not replay into the fresh file";
}

TEST_F(SqlitePrefsTest, WrongTableShapeIsMovedAsideUntouched) {
    // In turn: other column names, one column too many, no primary key, and no prefs table at all.
    const char* shapes[] = {
        "CREATE TABLE prefs (name TEXT, amount REAL)",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER, extra TEXT)",
        "CREATE TABLE prefs (key TEXT, value INTEGER)",
        "CREATE TABLE scores (id INTEGER)",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        // AsideFile answers only for exactly one moved file, so the one from the previous shape
        // has to go.
        std::filesystem::remove_all(SaveDirectory());
        std::filesystem::create_directories(SaveDirectory());
        RawDatabase(path).Exec(shape);
        log.Clear();

        auto prefs = Open();
        const std::string aside = AsideFile();
        ASSERT_NE(aside, "");
        // SQLite keeps the text of the CREATE statement, so an equal text shows that the table was
        // not altered before the move.
        EXPECT_EQ(RawDatabase(aside).Query("SELECT sql FROM sqlite_schema"), shape);
        EXPECT_TRUE(log.Contains("moved it to " + aside));
        EXPECT_TRUE(prefs->IsPersistent());
        EXPECT_TRUE(prefs->Entries().empty());
    }
}

struct StoredValueCase {
    const char* name;
    const char* stored;       // SQL for the value written under level/1
    std::optional<int> read;  // what the store reads; none: unset
    const char* warning;
};

class SqlitePrefsStoredValue : public SqlitePrefsTest,
                               public ::testing::WithParamInterface<StoredValueCase> {};

// An integer past 32 bits is clamped like any value out of range; a value of another type cannot be
// read, and the save is copied aside before anything replaces it.
TEST_P(SqlitePrefsStoredValue, ValuesThatAreNoInt32AreClampedOrKeptAside) {
    const StoredValueCase& c = GetParam();
    WriteSave();
    // The temporary connection closes at the end of the statement, before the store opens the
    // file.
    RawDatabase(path).Exec(std::string("UPDATE prefs SET value = ") + c.stored + " WHERE key = 'level/1'");
    auto prefs = Open();
    EXPECT_EQ(prefs->Has("level/1"), c.read.has_value());
    if (c.read) {
        EXPECT_EQ(prefs->GetInt("level/1"), *c.read);
    }
    EXPECT_EQ(prefs->GetInt("level/3"), 3) << "one odd row does not cost the rest";
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(c.warning), std::string::npos) << log.Warnings()[0];

    // Written before the odd row is replaced, so that the copy can be dated: it holds 20 here only
    // if it is made at the replacing write and not on opening.
    prefs->SetInt("level/2", 20);
    EXPECT_EQ(AsideFile(), "") << "a write elsewhere replaces nothing";
    prefs->SetInt("level/1", 10);
    const std::string aside = AsideFile();
    EXPECT_EQ(aside.empty(), c.read.has_value()) << "copied aside only what could not be read";
    if (!aside.empty()) {
        EXPECT_TRUE(log.Contains("copied it to " + aside)) << "the message says where";
        // quote() returns the value as an SQL literal, so text and blobs keep their type marks and
        // can be compared with what the case wrote, such as X'00FF'.
        EXPECT_EQ(RawDatabase(aside).Query("SELECT quote(value) FROM prefs WHERE key = 'level/1'"), c.stored);
        EXPECT_EQ(RawDatabase(aside).Query("SELECT value FROM prefs WHERE key = 'level/2'"), "20")
            << "the copy is of the save as it stood";
    }
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("level/1"), 10);
}

// Both integers tell clamping from cutting to 32 bits: 2147483648 would become -2147483648 and
// -4294967296 would become 0. The lowest int is written as a subtraction because 2147483648 does
// not fit an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlitePrefsStoredValue,
    ::testing::Values(StoredValueCase{"above_32_bits", "2147483648", 2147483647,
                                      "holds 2147483648, beyond 32 bits; it reads as 2147483647"},
                      StoredValueCase{"below_32_bits", "-4294967296", -2147483647 - 1,
                                      "beyond 32 bits; it reads as -2147483648"},
                      StoredValueCase{"text", "'12abc'", std::nullopt, "holds '12abc', which is no integer"},
                      StoredValueCase{"fraction", "2.5", std::nullopt, "holds 2.5, which is no integer"},
                      StoredValueCase{"blob", "X'00FF'", std::nullopt,
                                      "which is no integer; it reads as unset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, UnusableLocationFallsBackToMemory) {
    // A plain file stands where the save's folder would have to be, so the folder cannot be
    // created.
    WriteBytes(directory.File("not-a-directory"), "");
    const std::string paths[] = {directory.File("not-a-directory/prefs.db"), ""};
    for (const std::string& unusable : paths) {
        SCOPED_TRACE(unusable);
        log.Clear();
        auto prefs = SqlitePrefs::Open(unusable);
        EXPECT_FALSE(prefs->IsPersistent());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("will not be saved"), std::string::npos);
        prefs->SetInt("coins", 5);
        prefs->Save();
        EXPECT_EQ(prefs->GetInt("coins"), 5);
    }
}

TEST_F(SqlitePrefsTest, FileLockedByAnotherProcessIsLeftAlone) {
    WriteSave();
    RawDatabase locker(path);
    // In write-ahead mode an exclusive transaction alone still lets others read. The exclusive
    // locking mode shuts them out altogether, so the store cannot even load.
    locker.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
    auto prefs = Open();
    EXPECT_FALSE(prefs->IsPersistent());
    EXPECT_EQ(AsideFile(), "") << "a busy file is no damaged file";
    EXPECT_TRUE(log.Contains("will not be saved"));
    locker.Exec("COMMIT");
}

TEST_F(SqlitePrefsTest, FailedWriteKeepsTheValueAndSaveRetriesIt) {
    auto prefs = Open();
    prefs->SetInt("coins", 1);
    {
        RawDatabase locker(path);
        // Takes the write lock only. The open store keeps its values, but each of its writes fails
        // and logs an error, two in all.
        locker.Exec("BEGIN IMMEDIATE");
        prefs->SetInt("coins", 2);
        prefs->SetInt("gems", 3);
        EXPECT_EQ(log.Errors().size(), 2u);
        EXPECT_TRUE(log.Contains("could not write 'coins'"));
        EXPECT_EQ(prefs->GetInt("coins"), 2);
        locker.Exec("ROLLBACK");
    }
    // The lock is gone, so this has to write both values that failed, the changed one and the new
    // one.
    prefs->Save();
    prefs.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("coins"), 2);
    EXPECT_EQ(reopened->GetInt("gems"), 3);
}

// A level's result: the values a batch stores together.
void WriteResult(Prefs& prefs) {
    // Two values set and one key deleted, so a batch is tested with both kinds of change.
    prefs.SetInt("Trophy", 20);
    prefs.SetInt("Rank", 9994);
    prefs.DeleteKey("streak");
}

TEST_F(SqlitePrefsTest, BatchReachesTheFileOnlyWhenItsOutermostScopeEnds) {
    auto prefs = Open();
    prefs->SetInt("streak", 2);
    RawDatabase other(path);
    {
        const PrefsBatch outer(*prefs);
        {
            const PrefsBatch inner(*prefs);
            WriteResult(*prefs);
        }
        EXPECT_EQ(prefs->GetInt("Rank"), 9994) << "reads see the batch at once";
        // The one row is streak, written before the batch. The second connection sees neither the
        // new keys nor the deletion yet.
        EXPECT_EQ(other.Query("SELECT count(*) FROM prefs"), "1") << "a nested end commits nothing";
    }
    EXPECT_EQ(other.Query("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)"),
              "Rank=9994,Trophy=20");
}

TEST_F(SqlitePrefsTest, WriteFailingMidBatchLeavesNoneOfItAndTheNextWriteTakesItAlongWhole) {
    auto prefs = Open();
    prefs->SetInt("streak", 2);
    RawDatabase other(path);
    // Only Rank is refused. Storing Trophy and deleting streak would succeed by themselves, so
    // their absence from the file shows that the batch was undone as a whole.
    other.FailWritesOf("Rank");
    {
        const PrefsBatch batch(*prefs);
        WriteResult(*prefs);
    }
    EXPECT_EQ(other.Query("SELECT group_concat(key) FROM prefs"), "streak") << "no half result";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("could not write 'Rank', 'Trophy' and 'streak': database or disk is full"));
    EXPECT_EQ(prefs->GetInt("Trophy"), 20) << "the session keeps the result";

    other.StopFailing();
    // A later write of one of its keys must not land that key alone.
    prefs->SetInt("Rank", 9989);
    // Only Rank was written again, yet the reopened file must also have Trophy and lack streak:
    // the failed changes travel with the next write.
    prefs.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Trophy"), 20);
    EXPECT_EQ(reopened->GetInt("Rank"), 9989);
    EXPECT_FALSE(reopened->Has("streak"));
}

// A program killed while it stores a result, in a child process that dies without any clean-up.
TEST_F(SqlitePrefsTest, ProcessKilledMidBatchLeavesAllOrNoneOfIt) {
    Open()->SetInt("streak", 2);
    // The order matters: the first round must leave the file as it was, with streak still there
    // for the second. The second round commits and deletes it.
    for (const bool batchEnds : {false, true}) {
        SCOPED_TRACE(batchEnds ? "killed after the batch" : "killed inside the batch");
        // No store is open in the parent here. The child opens its own, because an SQLite
        // connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto prefs = Open();
            // Held in an optional so that the child can end the batch by reset() while the store
            // stays open.
            std::optional<PrefsBatch> batch(std::in_place, *prefs);
            WriteResult(*prefs);
            if (batchEnds) batch.reset();
            // This signal cannot be caught and runs no destructors, so a batch still open gets no
            // chance to commit.
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        auto reopened = Open();
        EXPECT_EQ(reopened->Has("Trophy"), batchEnds);
        EXPECT_EQ(reopened->Has("Rank"), batchEnds);
        EXPECT_EQ(reopened->Has("streak"), !batchEnds);
    }
}

TEST_F(SqlitePrefsTest, SecondStoreOnTheSaveIsRefusedUntilTheFirstCloses) {
    WriteSave();
    auto first = Open();
    auto second = Open();
    EXPECT_EQ(second->access(), SqlitePrefs::Access::InUse);
    EXPECT_TRUE(second->Entries().empty()) << "a refused store reads nothing";
    // Must not reach the file: the third store still reads 3 for this key.
    second->SetInt("level/3", 99);
    EXPECT_TRUE(log.Errors().empty()) << "refusing is the caller's to report";
    first.reset();
    // The refused second store is still alive, so this also shows that it holds no claim on the
    // save.
    auto third = Open();
    EXPECT_EQ(third->access(), SqlitePrefs::Access::ReadWrite);
    EXPECT_EQ(third->GetInt("level/3"), 3);
}

namespace fs = std::filesystem;
// Rights for others are included because the child may run as a user who does not own the files.
constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::others_read;
// A folder needs the execute right for its entries to be reached.
constexpr fs::perms kReadableFolder = kReadable | fs::perms::owner_exec | fs::perms::others_exec;

struct ReadOnlyCase {
    const char* name;
    const char* folder;  // holding the save, under the test's directory
    fs::perms folderRights;
    fs::perms fileRights;
    const char* reason;
};

class SqlitePrefsReadOnly : public SqlitePrefsTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Runs in a child process without the rights to write, which root only loses by changing user.
TEST_P(SqlitePrefsReadOnly, SaveThatCannotBeWrittenIsLoadedWithAWarning) {
    using std::filesystem::perms;
    path = directory.File(std::string(GetParam().folder) + "/prefs.db");
    WriteSave();
    // Lets the child, as another user, pass through to the save's folder.
    std::filesystem::permissions(directory.Path(), perms::owner_all | perms::others_exec);
    // The rights are cut only after the save is written, since nothing could be created here
    // afterwards.
    std::filesystem::permissions(SaveDirectory(), GetParam().folderRights);
    std::filesystem::permissions(path, GetParam().fileRights);
    const std::string before = ReadBytes(path);
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(SaveDirectory()), {});

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // Root ignores permission bits, so it has to become another user. The group goes first,
        // because without root's user id it could not be changed any more. Exit code 2 tells a
        // failed switch from failed expectations, which give 1.
        if (geteuid() == 0 &&
            (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(2);
        auto prefs = Open();
        EXPECT_EQ(prefs->access(), SqlitePrefs::Access::ReadOnly);
        EXPECT_EQ(prefs->GetInt("level/7"), 7) << "the progress is loaded";
        prefs->SetInt("level/7", 70);
        prefs->Save();
        EXPECT_EQ(prefs->GetInt("level/7"), 70) << "the session goes on in memory";
        EXPECT_TRUE(log.Errors().empty());
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(path + " can be read but not written"), std::string::npos);
        EXPECT_NE(log.Warnings()[0].find(GetParam().reason), std::string::npos) << log.Warnings()[0];
        EXPECT_NE(log.Warnings()[0].find("will not be saved"), std::string::npos);
        // Failures recorded in the child are unknown to the parent, so the exit code carries them.
        // _exit also skips the fixture's destructors, leaving the shared directory to the parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Restored before the checks that can end the test, so the folder can be listed and removed
    // whatever they find.
    std::filesystem::permissions(SaveDirectory(), perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above";
    EXPECT_EQ(ReadBytes(path), before);
    // The file count is compared only where the folder is read-only; in a writable one SQLite may
    // add side files.
    if ((GetParam().folderRights & perms::owner_write) == perms::none) {
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveDirectory()), {}), filesBefore);
    }
}

// Read as a URI, "saves?mode=rw#%41" would end its path at the question mark and ask for write
// access, so the second case opens the right save only if the name is taken literally.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlitePrefsReadOnly,
    ::testing::Values(ReadOnlyCase{"read_only_folder", "saves", kReadableFolder,
                                   kReadable | fs::perms::owner_write, "the file is read-only"},
                      // Characters a file URI gives a meaning of its own.
                      ReadOnlyCase{"read_only_folder_named_like_a_uri", "saves?mode=rw#%41", kReadableFolder,
                                   kReadable, "the file is read-only"},
                      ReadOnlyCase{"read_only_file", "saves", fs::perms::all, kReadable,
                                   "the file is read-only"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
