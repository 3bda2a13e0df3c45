#pragma once

#include <memory>
#include <string>

#include "engine/prefs/SqlitePrefs.h"

namespace app {

// The player's save file: $XDG_DATA_HOME/mergefront/prefs.db, by default under
// ~/.local/share/mergefront/. Creates the folder; empty, with `error` set, when it cannot.
std::string DefaultSavePath(std::string& error);

// The analytics file the game keeps beside a save: analytics.ndjson in the save's folder.
std::string AnalyticsPathBeside(const std::string& savePath);

// The save every command plays on, claimed for this program while it lives. Null, after saying so on
// stderr, when another program has it: two programs on one save would mix their results.
std::unique_ptr<engine::SqlitePrefs> OpenSave(const char* command, const std::string& path);

}  // namespace app
