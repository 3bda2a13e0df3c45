#pragma once

#include <functional>
#include <map>

#include "engine/prefs/Prefs.h"

namespace engine {

// Preferences that live only as long as the object: for tests, and the cache behind SqlitePrefs.
class MemoryPrefs : public Prefs {
public:
    bool Has(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override {}
    std::vector<std::pair<std::string, int>> Entries() const override;
    // Every write is already where it belongs.
    void BeginBatch() override {}
    void EndBatch() override {}

private:
    std::map<std::string, int, std::less<>> values;
};

}  // namespace engine
