/*
 * Loads content for commands that take no folder of their own: the empty argument leaves the
 * choice to the environment or the built-in path. A failed load is printed here, so callers only
 * choose an exit code.
 */
#include "app/ContentLoader.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/ContentDir.h"
#include "game/content/GameContent.h"

namespace app {

std::unique_ptr<GameContent> LoadContentFor(const char* command) {
    std::vector<ContentError> errors;
    const std::string dir = ResolveContentDir("");
    std::unique_ptr<GameContent> content = GameContent::Load(dir, errors);
    if (!content) {
        std::fprintf(stderr, "mergefront %s: the content in %s is not valid:\n", command, dir.c_str());
        for (const ContentError& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
    }
    return content;
}

}  // namespace app
