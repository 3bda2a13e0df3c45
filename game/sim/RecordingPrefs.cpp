/*
 * Each write is recorded before it is forwarded, so lines logged by the inner store follow its
 * record.
 */
#include "game/sim/RecordingPrefs.h"

#include "game/sim/EventTimeline.h"

void RecordingPrefs::SetInt(const std::string& key, int value) {
    timeline.RecordPrefsWrite(key, value);
    inner->SetInt(key, value);
}

void RecordingPrefs::DeleteKey(const std::string& key) {
    timeline.RecordPrefsDelete(key);
    inner->DeleteKey(key);
}
