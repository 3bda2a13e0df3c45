/*
 * Keeps integer preferences in an ordered map, where setting a key again replaces its value and
 * deleting a missing key does nothing.
 */
#include "engine/prefs/MemoryPrefs.h"

namespace engine {

bool MemoryPrefs::Has(const std::string& key) const {
    return values.contains(key);
}

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    values.insert_or_assign(key, value);
}

void MemoryPrefs::DeleteKey(const std::string& key) {
    values.erase(key);
}

std::vector<std::pair<std::string, int>> MemoryPrefs::Entries() const {
    // Copies the map in its iteration order, so the entries come sorted by key.
    return {values.begin(), values.end()};
}

}  // namespace engine
