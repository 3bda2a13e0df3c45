/*
 * Settles where the save and its analytics file lie, and opens the save for a command. Failures
 * come back as an empty path or a null pointer, so callers must test the result before using it.
 */
#include "app/SavePath.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace app {

std::string DefaultSavePath(std::string& error) {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset. With only HOME=/home/me, the save is
    // /home/me/.local/share/mergefront/prefs.db.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        error =
            "neither XDG_DATA_HOME nor HOME is set, so there is no place for the save file (use --save FILE)";
        return {};
    }
    const std::filesystem::path folder = base / "mergefront";
    std::error_code failed;
    // A folder that already exists is not an error, and the error_code form reports a failure
    // without throwing.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = "cannot create the save folder " + folder.string() + ": " + failed.message();
        return {};
    }
    return (folder / "prefs.db").string();
}

std::string AnalyticsPathBeside(const std::string& savePath) {
    // A save given as a bare name has no parent path, so the result is a plain "analytics.ndjson"
    // in the working folder.
    return (std::filesystem::path(savePath).parent_path() / "analytics.ndjson").string();
}

std::unique_ptr<engine::SqlitePrefs> OpenSave(const char* command, const std::string& path) {
    auto prefs = engine::SqlitePrefs::Open(path);
    // Only InUse turns the save down; prefs with any other access are handed to the caller.
    if (prefs->access() != engine::SqlitePrefs::Access::InUse) return prefs;
    if (std::string_view(command) == "play") {
        std::fprintf(stderr, "mergefront play: the game is already running (its save file %s is in use)\n",
                     path.c_str());
    } else {
        std::fprintf(stderr,
                     "mergefront %s: the save file %s is in use by another program; close that one first\n",
                     command, path.c_str());
    }
    return nullptr;
}

}  // namespace app
