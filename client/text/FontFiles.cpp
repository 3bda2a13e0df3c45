/*
 * Searches a fixed list of folders in order and returns the first match, separately for the
 * regular and bold faces, so the two may come from different folders.
 */
#include "client/text/FontFiles.h"

#include <filesystem>
#include <stdexcept>

namespace client {

namespace {

constexpr const char* kFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
};

std::string Find(const char* file) {
    std::string looked;
    for (const char* folder : kFolders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / file;
        // With an error_code, a folder that is absent or cannot be read counts as no match instead
        // of throwing, so the search goes on.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
        looked += looked.empty() ? folder : std::string(", ") + folder;
    }
    throw std::runtime_error(std::string("the UI font ") + file + " is missing (looked in " + looked +
                             "); install the fonts-dejavu-core package");
}

}  // namespace

FontFiles::Paths FontFiles::Locate() {
    return {Find("DejaVuSans.ttf"), Find("DejaVuSans-Bold.ttf")};
}

}  // namespace client
