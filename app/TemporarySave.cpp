/*
 * Reserves a unique save path by creating the file at once, and cleans up when the object dies.
 */
#include "app/TemporarySave.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace app {

TemporarySave::TemporarySave(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkstemp writes the chosen name over the X's, hence the mutable string; only that name is
    // kept.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return;
    close(fd);
    path = pattern;
}

TemporarySave::~TemporarySave() {
    if (path.empty()) return;
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix, ignored);
}

}  // namespace app
