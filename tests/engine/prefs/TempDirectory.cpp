/*
 * Creates a uniquely named directory on construction and deletes it with its contents on
 * destruction.
 */
#include "tests/engine/prefs/TempDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace engine::test {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mergefront-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory at " + pattern);
    path = pattern;
}

TempDirectory::~TempDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace engine::test
