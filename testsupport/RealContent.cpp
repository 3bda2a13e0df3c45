/*
 * Loads the game content from the folder fixed at build time, reducing a list of errors to its
 * first one.
 */
#include "testsupport/RealContent.h"

#include <vector>

#include "game/content/GameContent.h"

namespace testsupport {

std::string RealContent::Dir() {
    return MERGEFRONT_CONTENT_DIR;
}

std::unique_ptr<GameContent> RealContent::Load(std::string& error) {
    std::vector<ContentError> errors;
    std::unique_ptr<GameContent> content = GameContent::Load(Dir(), errors);
    if (!content) error = errors.empty() ? "the content did not load" : errors.front().ToString();
    return content;
}

engine::PictureCatalog RealContent::Pictures() {
    std::string error;
    const std::unique_ptr<GameContent> content = Load(error);
    // The catalogue is returned by value, because the loaded content is destroyed when this
    // function returns.
    return content ? content->pictures : engine::PictureCatalog();
}

}  // namespace testsupport
