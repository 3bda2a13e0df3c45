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

}  // namespace testsupport
