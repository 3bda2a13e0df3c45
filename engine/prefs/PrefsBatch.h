#pragma once

#include "engine/prefs/Prefs.h"

namespace engine {

// Groups every write made to the store while it lives into one all-or-nothing write: a process that
// dies before it ends leaves none of them in the file, never some.
class [[nodiscard]] PrefsBatch {
public:
    explicit PrefsBatch(Prefs& prefs) : prefs(prefs) { prefs.BeginBatch(); }
    ~PrefsBatch() { prefs.EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    Prefs& prefs;
};

}  // namespace engine
