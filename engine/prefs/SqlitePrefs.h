#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsDatabase.h"
#include "engine/prefs/SaveLock.h"

namespace engine {

// Preferences in one SQLite table in one file (WAL journal), each write committed as it is made, or
// a batch's writes in one transaction when the batch ends. Reads come from a copy in memory.
class SqlitePrefs : public Prefs {
public:
    enum class Access {
        ReadWrite,
        ReadOnly,    // loaded from a file this process may not write; changes last the session
        MemoryOnly,  // no usable file: starts from defaults, changes last the session
        InUse,       // another program has the save open: nothing was read; refuse to run on it
    };

    // Always returns a store; every access but ReadWrite and InUse writes its reason to the log. The
    // save is claimed for this program while the store lives (see SaveLock). A damaged file is renamed
    // aside to <path>.corrupt-<unix time> and a fresh one started.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path);
    ~SqlitePrefs() override;

    bool Has(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    // Retries the writes that failed, then checkpoints the journal into the main file.
    void Save() override;
    std::vector<std::pair<std::string, int>> Entries() const override;
    void BeginBatch() override;
    void EndBatch() override;

    Access access() const { return mode; }
    // False unless changes reach the file.
    bool IsPersistent() const { return mode == Access::ReadWrite; }
    const std::string& Path() const { return path; }

private:
    SqlitePrefs(std::string path, Access access, SaveLock lock, std::unique_ptr<PrefsDatabase> db);

    // Moves a damaged file aside and claims the fresh one in its place.
    static PrefsDatabase::Connection ConnectForWriting(const std::string& path, SaveLock& lock);
    static std::unique_ptr<SqlitePrefs> Loaded(const std::string& path, Access access, SaveLock lock,
                                               std::unique_ptr<PrefsDatabase> db);
    static std::unique_ptr<SqlitePrefs> MemoryOnly(const std::string& path, const std::string& reason);
    void Load();
    // Writes the key now, or when the open batch ends.
    void Changed(const std::string& key);
    // Writes the cached state of the keys (each one's value, or its absence) and of every key still
    // unsaved, in one transaction.
    void Store(std::set<std::string, std::less<>> keys);
    // Before the first write over a value the store could not read, the save is copied aside, so
    // that what it held is kept; false when that copy failed and nothing may be written.
    bool KeepForeignValues(const std::set<std::string, std::less<>>& keys);

    std::string path;
    Access mode;
    MemoryPrefs cache;
    // Declared before the database so that it is let go only after the file is closed.
    SaveLock lock;
    std::unique_ptr<PrefsDatabase> db;
    // Keys whose last write failed; the next write or Save() tries them again, together.
    std::set<std::string, std::less<>> unsaved;
    int batchDepth = 0;
    // Keys changed in the open batch, written when it ends.
    std::set<std::string, std::less<>> batched;
    // Keys whose stored value is no integer, until the save has been copied aside.
    std::set<std::string, std::less<>> foreign;
};

}  // namespace engine
