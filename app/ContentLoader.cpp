/*
 * Loads the game's content for a command and turns the problems found into lines of text.
 * LoadContentFor passes an empty folder name, so the choice falls to ResolveContentDir's
 * fallbacks.
 */
#include "app/ContentLoader.h"

#include <cstdio>
#include <set>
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
        PrintContentErrors(stderr, errors);
    }
    return content;
}

void PrintContentErrors(std::FILE* out, const std::vector<ContentError>& errors) {
    std::set<std::string> said;
    std::size_t printed = 0;
    for (const ContentError& error : errors) {
        std::string line = error.ToString();
        // Errors with the same text are printed and counted once. With 305 distinct lines, 300 are
        // printed and the last line reads "... and 5 more problems (305 in all)".
        if (!said.insert(line).second) continue;
        if (++printed <= kMaxErrorLines) std::fprintf(out, "%s\n", line.c_str());
    }
    if (printed > kMaxErrorLines)
        std::fprintf(out, "... and %zu more problems (%zu in all)\n", printed - kMaxErrorLines, printed);
}

}  // namespace app
