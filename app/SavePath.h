#pragma once

#include <string>

namespace app {

// The player's save file: $XDG_DATA_HOME/mergefront/prefs.db, by default under
// ~/.local/share/mergefront/. Creates the folder; empty, with `error` set, when it cannot.
std::string DefaultSavePath(std::string& error);

}  // namespace app
