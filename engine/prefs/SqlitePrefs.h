#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {

// Preferences in one SQLite table in one file (WAL journal), each write committed as it is made, or
// a batch's writes in one transaction when the batch ends. Reads come from a copy in memory.
class SqlitePrefs : public Prefs {
public:
    // Always returns a store. A damaged file is renamed aside to <path>.corrupt-<unix time> and a fresh
    // one started; when no file can be written at all, the store keeps values in memory only. Both
    // cases write an error line to the log.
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

    // False once the store fell back to memory: nothing set from then on outlives the process.
    bool IsPersistent() const { return db != nullptr; }
    const std::string& Path() const { return path; }

private:
    SqlitePrefs(std::string path, std::unique_ptr<PrefsDatabase> db);

    static std::unique_ptr<SqlitePrefs> MemoryOnly(const std::string& path, const std::string& reason);
    void Load();
    // Writes the key now, or when the open batch ends.
    void Changed(const std::string& key);
    // Writes the cached state of the keys (each one's value, or its absence) in one transaction.
    void Store(const std::set<std::string, std::less<>>& keys);

    std::string path;
    MemoryPrefs cache;
    std::unique_ptr<PrefsDatabase> db;
    // Keys whose last write failed; Save() tries them again, together.
    std::set<std::string, std::less<>> unsaved;
    int batchDepth = 0;
    // Keys changed in the open batch, written when it ends.
    std::set<std::string, std::less<>> batched;
};

}  // namespace engine
