/*
 * Builds the default save path and makes its folder, so the caller can open a database there at
 * once.
 */
#include "app/SavePath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

std::string DefaultSavePath(std::string& error) {
    std::filesystem::path base;
    // An empty variable counts as missing: with XDG_DATA_HOME="" and HOME=/home/me the base is
    // /home/me/.local/share.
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
    // A folder that already exists is no error, so the test is on `failed`, not on the return
    // value, which is false in that case.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = "cannot create the save folder " + folder.string() + ": " + failed.message();
        return {};
    }
    return (folder / "prefs.db").string();
}

}  // namespace app
