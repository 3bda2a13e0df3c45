/*
 * Looks for each font file in a fixed list of folders and returns the first regular file it meets,
 * so earlier folders win over later ones. Locate stops at the first font that is in none of them,
 * with an exception that lists the folders tried.
 */
#include "client/text/FontFiles.h"

#include <filesystem>
#include <initializer_list>
#include <stdexcept>

namespace client {

namespace {

constexpr std::initializer_list<const char*> kTextFolders = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
};
constexpr std::initializer_list<const char*> kIconFolders = {
    "/usr/share/fonts/truetype/materialdesignicons-webfont",
    "/usr/share/fonts-materialdesignicons-webfont/fonts",
    "/usr/local/share/fonts",
};

std::string Find(const char* file, std::initializer_list<const char*> folders, const char* package) {
    std::string looked;
    for (const char* folder : folders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / file;
        // The error_code overload does not throw on a file system error, so a folder that is
        // absent or cannot be read counts as a miss and the search goes on.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
        looked += looked.empty() ? folder : std::string(", ") + folder;
    }
    throw std::runtime_error(std::string("the UI font ") + file + " is missing (looked in " + looked +
                             "); install the " + package + " package");
}

}  // namespace

FontFiles::Paths FontFiles::Locate() {
    // Paths is filled by position, so this order must match its fields.
    return {Find("DejaVuSans.ttf", kTextFolders, "fonts-dejavu-core"),
            Find("DejaVuSans-Bold.ttf", kTextFolders, "fonts-dejavu-core"),
            Find("materialdesignicons-webfont.ttf", kIconFolders, "fonts-materialdesignicons-webfont")};
}

}  // namespace client
