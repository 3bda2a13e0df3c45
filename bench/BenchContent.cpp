/*
 * Finds and loads the content for benchmarks, relying on the source tree and not on an installed
 * folder.
 */
#include "bench/BenchContent.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/content/GameContent.h"

namespace bench_content {

std::string Dir() {
    if (const char* dir = std::getenv("MERGEFRONT_CONTENT"); dir && *dir) return dir;
    // The first parent_path drops the file name and the second drops bench:
    // /src/bench/BenchContent.cpp leads to /src/content.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
}

std::unique_ptr<GameContent> Load(std::string& error) {
    std::vector<ContentError> errors;
    std::unique_ptr<GameContent> content = GameContent::Load(Dir(), errors);
    if (!content) error = errors.empty() ? "no content" : errors.front().ToString();
    return content;
}

}  // namespace bench_content
