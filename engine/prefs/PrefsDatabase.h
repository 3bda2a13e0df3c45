#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryPrefs;

// The SQLite side of SqlitePrefs: opens the file, checks that it is sound and of the expected shape,
// and runs the prepared statements. Every statement binds its parameters; no SQL is built from keys.
class PrefsDatabase {
public:
    enum class Status {
        Ready,
        Damaged,      // not a database, failed its check, or another table shape: move it aside
        Unavailable,  // cannot be opened or created (permissions, locked): leave it alone
    };
    enum class Mode { ReadWrite, ReadOnly };
    struct Connection;
    // One key's new state: its value, or none when the key is removed.
    struct Change {
        std::string key;
        std::optional<int> value;
    };

    // A read-write connection to a file that only allows reading is Unavailable: ask for ReadOnly.
    // A read-only connection prepares no writes and changes nothing in the file.
    static Connection Connect(const std::string& path, Mode mode);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // What LoadInto could not take as it stood.
    struct Unfit {
        std::vector<std::pair<std::string, std::string>> clamped;  // key, the integer as stored
        std::vector<std::pair<std::string, std::string>> foreign;  // key, the value as SQL writes it
    };
    // Copies every row into the cache. An integer beyond 32 bits is clamped to the nearest 32-bit
    // one; a value of another type (text, a fraction, a blob, null) is left out.
    Unfit LoadInto(MemoryPrefs& cache);
    // Writes a consistent copy of the whole database, journal included, to a new file.
    std::optional<std::string> CopyTo(const std::string& target);
    // Commits every change in one transaction: all of them reach the file, or (when it returns the
    // reason why not) none does.
    std::optional<std::string> Apply(const std::vector<Change>& changes);
    bool Checkpoint();
    std::string LastError() const;

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    explicit PrefsDatabase(sqlite3* handle);

    // failureCode, when given, receives SQLite's extended code of a failed attempt.
    static Connection Attempt(const std::string& target, int flags, Mode mode, int* failureCode = nullptr);
    Statement Prepare(const char* sql);
    Status CheckAndSetUp(Mode mode, std::string& problem);
    Status Check(std::string& problem);
    Status CheckShape(std::string& problem);
    // Classifies SQLite's last error.
    Status Failure(std::string& problem) const;
    bool Execute(const char* sql);
    // First column of the first row (empty without rows); nullopt on error.
    std::optional<std::string> QueryText(const char* sql);
    void UseWriteAheadLog();
    void KeepJournalOnClose(bool keep);
    bool Run(sqlite3_stmt* statement, const std::string& key);
    bool Write(const Change& change);
    static bool Step(sqlite3_stmt* statement);

    std::unique_ptr<sqlite3, Closer> handle;
    // Declared after the handle so that they are finalized before it closes.
    Statement upsert;
    Statement remove;
    Statement begin;
    Statement commit;
    Statement rollback;
};

struct PrefsDatabase::Connection {
    std::unique_ptr<PrefsDatabase> database;  // set when status is Ready
    Status status = Status::Unavailable;
    std::string problem;
};

}  // namespace engine
