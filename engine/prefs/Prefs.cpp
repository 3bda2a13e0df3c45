/*
 * Clamps a stored integer on reading and leaves the store unchanged; min must not exceed max, as
 * std::clamp requires.
 */
#include "engine/prefs/Prefs.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

int Prefs::GetIntWithin(const std::string& key, int defaultValue, int min, int max) {
    const int stored = GetInt(key, defaultValue);
    const int kept = std::clamp(stored, min, max);
    if (kept == stored) return kept;
    const auto [warned, first] = warnedOutOfRange.try_emplace(key, stored);
    // With a maximum of 10, reads of 12, 12, 15 warn twice: for 12, then 15.
    if (first || warned->second != stored) {
        warned->second = stored;
        Log::Warning("Stored '{}' is {}, outside [{}, {}]; using {}", key, stored, min, max, kept);
    }
    return kept;
}

}  // namespace engine
