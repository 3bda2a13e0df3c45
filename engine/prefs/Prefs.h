#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// The player's saved progress: string keys to 32-bit integers.
class Prefs {
public:
    Prefs() = default;
    virtual ~Prefs() = default;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    virtual bool Has(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // An explicit save point. Stores that write through on every change use it to retry what failed.
    virtual void Save() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, int>> Entries() const = 0;
    // The writes between the two reach storage together or not at all; reads see them at once.
    // Batches nest: only the outermost end commits. Use PrefsBatch rather than calling these.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;

    // The stored value clamped into [min, max], with a warning the first time a key is read with a
    // given value out of range: some are read every frame, and one line says all there is to say.
    int GetIntWithin(const std::string& key, int defaultValue, int min, int max);

private:
    std::unordered_map<std::string, int> warnedOutOfRange;
};

}  // namespace engine
