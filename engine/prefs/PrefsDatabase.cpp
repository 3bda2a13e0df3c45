#include "engine/prefs/PrefsDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include <sqlite3.h>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefs.h"

namespace engine {

namespace {

// Long enough to ride out a backup tool touching the file; a lock held longer costs a hitch, not a hang.
constexpr int kBusyTimeoutMs = 250;
constexpr const char* kExpectedColumns = "key TEXT PRIMARY KEY, value INTEGER";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
// Immediate: the write lock is taken up front, so a busy file fails before anything is half written.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
// quote() shows a value that is no integer as SQL would write it: '12abc', 2.5, X'00FF'.
constexpr const char* kSelectAll = "SELECT key, value, quote(value) FROM prefs";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

bool IsDamage(int code) {
    // Extended codes keep their primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// SQLite reads '?' and '#' in a URI as its own; every byte outside the plain set is escaped.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

// The text is fetched before its length, so the byte count refers to the UTF-8 form. A NULL column
// gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

}  // namespace

void PrefsDatabase::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void PrefsDatabase::Closer::operator()(sqlite3* db) const {
    // sqlite3_close refuses while a statement is still open, so a Statement that outlived the
    // handle would leave the file open.
    sqlite3_close(db);
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : handle(db) {}

PrefsDatabase::~PrefsDatabase() = default;

PrefsDatabase::Connection PrefsDatabase::Connect(const std::string& path, Mode mode) {
    if (mode == Mode::ReadWrite) return Attempt(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, mode);
    int code = SQLITE_OK;
    Connection connection = Attempt(path, SQLITE_OPEN_READONLY, mode, &code);
    const int primary = code & 0xff;
    // A save closed cleanly keeps no journal, and a read-only folder has no room for the index SQLite
    // wants beside it: the file alone is then the whole save, safe to read as one that cannot change.
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && Exists(path) && !Exists(path + "-wal"))
        connection = Attempt(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, mode);
    return connection;
}

PrefsDatabase::Connection PrefsDatabase::Attempt(const std::string& target, int flags, Mode mode,
                                                 int* failureCode) {
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(target.c_str(), &opened, flags, nullptr);
    // Owns the handle even when opening failed: SQLite hands one out for the error message.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(opened));
    Connection connection;
    if (code != SQLITE_OK) {
        connection.status = database->Failure(connection.problem);
    } else {
        sqlite3_busy_timeout(opened, kBusyTimeoutMs);
        connection.status = database->CheckAndSetUp(mode, connection.problem);
    }
    if (connection.status == Status::Ready) {
        connection.database = std::move(database);
    } else if (failureCode) {
        *failureCode = sqlite3_extended_errcode(opened);
    }
    return connection;
}

PrefsDatabase::Unfit PrefsDatabase::LoadInto(MemoryPrefs& cache) {
    Unfit unfit;
    const Statement select = Prepare(kSelectAll);
    while (select && sqlite3_step(select.get()) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        if (sqlite3_column_type(select.get(), 1) != SQLITE_INTEGER) {
            unfit.foreign.emplace_back(std::move(key), ColumnText(select.get(), 2));
            continue;
        }
        const sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
        const sqlite3_int64 clamped = std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max());
        if (clamped != value) unfit.clamped.emplace_back(key, std::to_string(value));
        cache.SetInt(key, static_cast<int>(clamped));
    }
    return unfit;
}

std::optional<std::string> PrefsDatabase::CopyTo(const std::string& target) {
    const Statement vacuum = Prepare("VACUUM INTO ?1");
    if (!vacuum) return LastError();
    sqlite3_bind_text64(vacuum.get(), 1, target.data(), target.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (!Step(vacuum.get())) return LastError();
    return std::nullopt;
}

std::optional<std::string> PrefsDatabase::Apply(const std::vector<Change>& changes) {
    if (!Step(begin.get())) return LastError();
    for (const Change& change : changes) {
        if (!Write(change)) {
            std::string problem = LastError();
            // Some errors end the transaction by themselves; a rollback is only owed to an open one.
            if (!sqlite3_get_autocommit(handle.get())) Step(rollback.get());
            return problem;
        }
    }
    if (Step(commit.get())) return std::nullopt;
    std::string problem = LastError();
    if (!sqlite3_get_autocommit(handle.get())) Step(rollback.get());
    return problem;
}

bool PrefsDatabase::Write(const Change& change) {
    if (!change.value) return Run(remove.get(), change.key);
    sqlite3_bind_int(upsert.get(), 2, *change.value);
    return Run(upsert.get(), change.key);
}

bool PrefsDatabase::Step(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

bool PrefsDatabase::Run(sqlite3_stmt* statement, const std::string& key) {
    // An empty key is bound as empty text, not NULL, because data() is not a null pointer.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int code = sqlite3_step(statement);
    // Reset whatever the outcome: SQLite refuses new bindings on a statement that was stepped and
    // not reset.
    sqlite3_reset(statement);
    // The key was bound without a copy; drop it before the string can go.
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

PrefsDatabase::Statement PrefsDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // On an error the statement stays null and the result is empty, which callers test. The
    // persistent flag tells SQLite to expect a long-lived statement.
    sqlite3_prepare_v3(handle.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

std::string PrefsDatabase::LastError() const {
    return sqlite3_errmsg(handle.get());
}

bool PrefsDatabase::Checkpoint() {
    // Passive mode copies what it can without waiting for readers or writers, so success does not
    // mean that the whole journal was moved.
    return sqlite3_wal_checkpoint_v2(handle.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
           SQLITE_OK;
}

PrefsDatabase::Status PrefsDatabase::Failure(std::string& problem) const {
    problem = LastError();
    // Whatever is not clearly damage counts as Unavailable, so a lock or a permission error does
    // not get a good file moved aside.
    return IsDamage(sqlite3_errcode(handle.get())) ? Status::Damaged : Status::Unavailable;
}

std::optional<std::string> PrefsDatabase::QueryText(const char* sql) {
    const Statement statement = Prepare(sql);
    if (!statement) return std::nullopt;
    const int code = sqlite3_step(statement.get());
    // No row is a valid, empty answer and must stay distinct from the nullopt of an error.
    if (code == SQLITE_DONE) return std::string();
    if (code != SQLITE_ROW) return std::nullopt;
    return ColumnText(statement.get(), 0);
}

// Closing normally folds the journal into the main file and deletes it: that must not happen to a
// file that is about to be moved aside for failing its check.
void PrefsDatabase::KeepJournalOnClose(bool keep) {
    int flag = keep ? 1 : 0;
    // The first setting stops the checkpoint at close, the second keeps the journal file from
    // being deleted.
    sqlite3_db_config(handle.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
    sqlite3_file_control(handle.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

bool PrefsDatabase::Execute(const char* sql) {
    return sqlite3_exec(handle.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PrefsDatabase::Status PrefsDatabase::CheckAndSetUp(Mode mode, std::string& problem) {
    if (mode == Mode::ReadWrite && sqlite3_db_readonly(handle.get(), "main") == 1) {
        problem = "the file is read-only";
        return Status::Unavailable;
    }
    KeepJournalOnClose(true);
    if (const Status verdict = Check(problem); verdict != Status::Ready) return verdict;
    if (mode == Mode::ReadOnly) return Status::Ready;
    KeepJournalOnClose(false);
    UseWriteAheadLog();
    if (!Execute(kCreateTable)) return Failure(problem);
    upsert = Prepare(kUpsert);
    remove = Prepare(kRemove);
    begin = Prepare(kBegin);
    commit = Prepare(kCommit);
    rollback = Prepare(kRollback);
    if (!upsert || !remove || !begin || !commit || !rollback) return Failure(problem);
    return Status::Ready;
}

PrefsDatabase::Status PrefsDatabase::Check(std::string& problem) {
    // A sound file gives the one row ok. Otherwise there is a row per problem, and the first one
    // goes into the message.
    const std::optional<std::string> verdict = QueryText("PRAGMA quick_check");
    if (!verdict) return Failure(problem);
    if (*verdict != "ok") {
        problem = "integrity check failed: " + *verdict;
        return Status::Damaged;
    }
    return CheckShape(problem);
}

PrefsDatabase::Status PrefsDatabase::CheckShape(std::string& problem) {
    const Statement columns =
        Prepare("SELECT name, upper(type), pk FROM pragma_table_info('prefs') ORDER BY cid");
    if (!columns) return Failure(problem);
    std::string found;
    int code = SQLITE_ROW;
    // The rows (key, TEXT, 1) and (value, INTEGER, 0) build key TEXT PRIMARY KEY, value INTEGER.
    // An extra or reordered column changes the text and fails the comparison.
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (!found.empty()) found += ", ";
        found += ColumnText(columns.get(), 0) + " " + ColumnText(columns.get(), 1);
        if (sqlite3_column_int(columns.get(), 2) != 0) found += " PRIMARY KEY";
    }
    // An error also ends the loop. Without this test a failed read could pass for a file with no
    // prefs table.
    if (code != SQLITE_DONE) return Failure(problem);
    if (found.empty()) {
        // No table of ours: fine for a new file, but a file holding other tables is someone else's.
        const std::optional<std::string> tables =
            QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
        if (!tables) return Failure(problem);
        // A newly created file ends here; CheckAndSetUp then adds the table.
        if (*tables == "0") return Status::Ready;
        problem = "it holds other tables but no prefs table";
        return Status::Damaged;
    }
    if (found == kExpectedColumns) return Status::Ready;
    problem = "its prefs table has columns (" + found + "), expected (" + kExpectedColumns + ")";
    return Status::Damaged;
}

void PrefsDatabase::UseWriteAheadLog() {
    const std::optional<std::string> mode = QueryText("PRAGMA journal_mode=WAL");
    if (mode != "wal")
        Log::Warning("Save file stays in {} journal mode: {}", mode.value_or("its old"), LastError());
    // With WAL, NORMAL loses at most the last writes on power loss, never the file.
    Execute("PRAGMA synchronous=NORMAL");
}

}  // namespace engine
