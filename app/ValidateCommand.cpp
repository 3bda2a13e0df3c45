/*
 * Puts a folder through the same GameContent::Load that the game uses, so what passes here also
 * loads there, and prints either the errors or the counts.
 */
#include "app/ValidateCommand.h"

#include <fmt/core.h>

#include <vector>

#include "app/ContentDir.h"
#include "app/ExitCode.h"
#include "game/content/GameContent.h"

namespace app {

int RunValidate(const ValidateOptions& options) {
    const std::string dir = ResolveContentDir(options.contentDir);
    std::vector<ContentError> errors;
    const auto content = GameContent::Load(dir, errors);
    if (!content) {
        // The errors are this command's result, so they go to stdout, whereas LoadContentFor
        // prints its list to stderr.
        for (const ContentError& error : errors) fmt::print("{}\n", error.ToString());
        return kExitBadInput;
    }
    fmt::print(
        "{}: content is valid ({} unit types, {} levels, {} boards, {} level templates, {} pieces, "
        "{} formations, {} draw tables)\n",
        dir, content->roster.size(), content->levels.size(), content->boards.size(),
        content->levelTemplates.size(), content->pieces.size(), content->formations.forms.size(),
        content->drawTables.size());
    return kExitSuccess;
}

}  // namespace app
