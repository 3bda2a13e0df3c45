/*
 * Serves integer preferences from an in-memory cache and writes changes through to a SQLite file.
 * Opening prepares the directory, takes the lock and connects, falling back to reading alone or to
 * memory alone. Reads touch just the cache; a write updates the cache first, then passes its key
 * to the open batch or straight to the store step, which looks the values up in the cache and
 * applies them in one transaction. Keys that could not be written wait in a set that joins the
 * next store. A null database turns storage off.
 */
#include "engine/prefs/SqlitePrefs.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "engine/log/Log.h"
#include "engine/log/QuotedStart.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// SQLite's own side files: they belong to the main file and must travel with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

// Looks at the name itself without following links, so a symbolic link whose target is gone still
// counts as taken.
bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::optional<std::string> CreateParentDirectory(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code error;
    // create_directories returns false both on failure and when the directory is already there;
    // only the error code tells the two apart.
    if (parent.empty() || fs::create_directories(parent, error) || !error) return std::nullopt;
    return "cannot create directory " + parent.string() + ": " + error.message();
}

// For save.db at second 1700 this gives save.db.corrupt-1700, then save.db.corrupt-1700-2 if that
// is taken. Copies made before replacing foreign values get their names here too.
std::string FreeAsideName(const std::string& path) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamped =
        path + ".corrupt-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::string candidate = stamped;
    for (int n = 2; Exists(candidate); ++n) candidate = stamped + "-" + std::to_string(n);
    return candidate;
}

bool Rename(const std::string& from, const std::string& to, std::string& problem) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) problem = "renaming " + from + ": " + error.message();
    return !error;
}

// Renames the file and its side files together, so that the aside copy stays openable as it was.
std::optional<std::string> MoveAside(const std::string& path, std::string& problem) {
    const std::string aside = FreeAsideName(path);
    // The main file goes first: if its rename fails, nothing has moved and the side files still
    // sit beside it.
    if (!Rename(path, aside, problem)) return std::nullopt;
    for (const char* suffix : kSideFiles) {
        if (Exists(path + suffix) && !Rename(path + suffix, aside + suffix, problem)) return std::nullopt;
    }
    return aside;
}

// 'a', 'b' and 'c'
std::string Quoted(const std::set<std::string, std::less<>>& keys) {
    std::string list;
    std::size_t index = 0;
    for (const std::string& key : keys) {
        if (index > 0) list += index + 1 == keys.size() ? " and " : ", ";
        list += "'" + key + "'";
        ++index;
    }
    return list;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path, Access access, SaveLock lock, std::unique_ptr<PrefsDatabase> db)
    : path(std::move(path)), mode(access), lock(std::move(lock)), db(std::move(db)) {}

SqlitePrefs::~SqlitePrefs() = default;

// Never returns null: each failure ends in an object that works from memory. The lock comes before
// any connection, and a save held by another program is neither read nor written, so that object
// starts empty.
std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path) {
    if (path.empty()) return MemoryOnly(path, "no save file was named");
    if (auto problem = CreateParentDirectory(path)) return MemoryOnly(path, *problem);
    SaveLock lock = SaveLock::Take(path);
    if (lock.outcome() == SaveLock::Outcome::HeldElsewhere)
        return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(path, Access::InUse, std::move(lock), nullptr));
    // Without the lock nothing may be written: another program could be writing at the same time.
    std::string unwritable = lock.problem();
    if (lock.outcome() == SaveLock::Outcome::Held) {
        PrefsDatabase::Connection connection = ConnectForWriting(path, lock);
        if (connection.status == PrefsDatabase::Status::Ready)
            return Loaded(path, Access::ReadWrite, std::move(lock), std::move(connection.database));
        // Still damaged at this point means that moving the file aside failed or that its
        // replacement did not pass either, so it is not tried for reading.
        if (connection.status == PrefsDatabase::Status::Damaged) return MemoryOnly(path, connection.problem);
        unwritable = connection.problem;
    }
    // Reached when the lock could not be taken or the file could not be opened for writing. If
    // reading fails too, the reason reported is the one that prevented writing.
    PrefsDatabase::Connection reading = PrefsDatabase::Connect(path, PrefsDatabase::Mode::ReadOnly);
    if (reading.status != PrefsDatabase::Status::Ready) return MemoryOnly(path, unwritable);
    Log::Warning("Save file {} can be read but not written ({}). Progress will not be saved this session",
                 path, unwritable);
    std::unique_ptr<SqlitePrefs> prefs =
        Loaded(path, Access::ReadOnly, std::move(lock), std::move(reading.database));
    // Everything is in memory now; the file is not touched again.
    prefs->db.reset();
    return prefs;
}

PrefsDatabase::Connection SqlitePrefs::ConnectForWriting(const std::string& path, SaveLock& lock) {
    // Asked before connecting, because a read-write connection creates a missing file.
    const bool existed = Exists(path);
    PrefsDatabase::Connection connection = PrefsDatabase::Connect(path, PrefsDatabase::Mode::ReadWrite);
    if (connection.status != PrefsDatabase::Status::Damaged || !existed) return connection;
    std::string moveProblem;
    const std::optional<std::string> aside = MoveAside(path, moveProblem);
    if (!aside) {
        connection.problem =
            "it is damaged (" + connection.problem + ") and could not be moved aside (" + moveProblem + ")";
        return connection;
    }
    Log::Error("Save file {} is damaged ({}); moved it to {} and starting from defaults", path,
               connection.problem, *aside);
    // The lock went with the damaged file: the fresh one is claimed before it is opened.
    lock = SaveLock::Take(path);
    // Unavailable rather than Damaged, so that the caller goes on to try a read-only connection.
    if (lock.outcome() != SaveLock::Outcome::Held) {
        connection.status = PrefsDatabase::Status::Unavailable;
        connection.problem = lock.problem();
        return connection;
    }
    // The second result is returned as it comes: a file is moved aside at most once per opening.
    return PrefsDatabase::Connect(path, PrefsDatabase::Mode::ReadWrite);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Loaded(const std::string& path, Access access, SaveLock lock,
                                                 std::unique_ptr<PrefsDatabase> db) {
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(path, access, std::move(lock), std::move(db)));
    prefs->Load();
    return prefs;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::MemoryOnly(const std::string& path, const std::string& reason) {
    Log::Error("Cannot use save file '{}': {}. Progress will not be saved this session", path, reason);
    return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(path, Access::MemoryOnly, SaveLock(), nullptr));
}

// Fills the cache directly, without marking keys as changed, so loading writes nothing back. A
// clamped value therefore stays in the file as it was until its key is set or deleted.
void SqlitePrefs::Load() {
    const PrefsDatabase::Unfit unfit = db->LoadInto(cache);
    for (const auto& [key, stored] : unfit.clamped)
        Log::Warning("Save file {}: key '{}' holds {}, beyond 32 bits; it reads as {}", path, key, stored,
                     cache.GetInt(key));
    for (const auto& [key, stored] : unfit.foreign) {
        Log::Warning("Save file {}: key '{}' holds {}, which is no integer; it reads as unset", path, key,
                     ShortenedText(stored));
        // Remembered because the file still holds a value the cache lacks; writing or deleting
        // this key would destroy it, so a copy is made first.
        foreign.insert(key);
    }
}

bool SqlitePrefs::Has(const std::string& key) const {
    return cache.Has(key);
}

int SqlitePrefs::GetInt(const std::string& key, int defaultValue) const {
    return cache.GetInt(key, defaultValue);
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
    cache.SetInt(key, value);
    Changed(key);
}

void SqlitePrefs::DeleteKey(const std::string& key) {
    cache.DeleteKey(key);
    Changed(key);
}

void SqlitePrefs::Save() {
    // The empty set adds no new keys; the store step then writes only those left from earlier
    // failures, or nothing.
    if (!db) return;
    // An open batch takes the retries along when it ends.
    if (batchDepth == 0) Store({});
    if (!db->Checkpoint()) Log::Warning("Save file {}: checkpoint failed: {}", path, db->LastError());
}

std::vector<std::pair<std::string, int>> SqlitePrefs::Entries() const {
    return cache.Entries();
}

void SqlitePrefs::BeginBatch() {
    ++batchDepth;
}

void SqlitePrefs::EndBatch() {
    // An end without a begin is ignored. With two nested batches the first end lowers the depth
    // from 2 to 1 and returns; the second reaches 0 and stores.
    if (batchDepth == 0 || --batchDepth > 0) return;
    Store(batched);
    batched.clear();
}

// Expects the cache to be updated already, since only the key is passed on and its value is looked
// up when it is stored.
void SqlitePrefs::Changed(const std::string& key) {
    if (batchDepth > 0) {
        batched.insert(key);
    } else {
        Store({key});
    }
}

void SqlitePrefs::Store(std::set<std::string, std::less<>> keys) {
    if (!db) return;
    // What failed before goes along, so that a failed batch lands whole or not at all, never in part.
    keys.insert(unsaved.begin(), unsaved.end());
    if (keys.empty()) return;
    // Without a copy of the foreign value the whole set is held back, not just the key concerned,
    // and the next store tries again.
    if (!KeepForeignValues(keys)) {
        unsaved = std::move(keys);
        return;
    }
    std::vector<PrefsDatabase::Change> changes;
    changes.reserve(keys.size());
    // Takes the state at this moment: a key set to 1, 2 and 3 within a batch is written once, as
    // 3, and one absent from the cache becomes a removal.
    for (const std::string& key : keys)
        changes.push_back({key, cache.Has(key) ? std::optional<int>(cache.GetInt(key)) : std::nullopt});
    const std::optional<std::string> problem = db->Apply(changes);
    if (!problem) {
        unsaved.clear();
        return;
    }
    Log::Error("Save file {}: could not write {}: {}. {} kept for this session", path, Quoted(keys), *problem,
               keys.size() == 1 ? "It is" : "They are");
    // The set already includes the earlier failures, so replacing the old one loses no key.
    unsaved = std::move(keys);
}

// Returns true when the keys may be written: either none of them replaces a foreign value, or the
// database has been copied first. A deletion counts as replacing.
bool SqlitePrefs::KeepForeignValues(const std::set<std::string, std::less<>>& keys) {
    const auto replaced = std::find_if(keys.begin(), keys.end(),
                                       [this](const std::string& key) { return foreign.contains(key); });
    if (replaced == keys.end()) return true;
    const std::string copy = FreeAsideName(path);
    if (const std::optional<std::string> problem = db->CopyTo(copy)) {
        Log::Error(
            "Save file {}: could not copy it to {} before replacing what key '{}' held ({}); nothing "
            "is written this session",
            path, copy, *replaced, *problem);
        return false;
    }
    Log::Warning("Save file {}: copied it to {} before replacing what key '{}' held", path, copy, *replaced);
    // The copy holds the whole database, so it covers the other foreign values as well and later
    // replacements need no further one.
    foreign.clear();
    return true;
}

}  // namespace engine
