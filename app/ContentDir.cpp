/*
 * Takes the first candidate that is not empty, so a variable set to "" counts as unset; the
 * folder's existence is not checked here.
 */
#include "app/ContentDir.h"

#include <cstdlib>

namespace app {

std::string ResolveContentDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* fromEnvironment = std::getenv("MERGEFRONT_CONTENT");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return MERGEFRONT_CONTENT_DIR;
}

}  // namespace app
