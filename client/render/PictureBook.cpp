#include "client/render/PictureBook.h"

namespace client {

PictureBook::Picture PictureBook::Find(const std::string& id) {
    // Health fills are pills in the side's colour, so a bar reads as whose unit it is.
    if (id == "health_fill_player") return {{0.30f, 0.62f, 1.0f, 1.0f}, 0.5f};
    if (id == "health_fill_opponent") return {{1.0f, 0.33f, 0.26f, 1.0f}, 0.5f};
    if (id.empty()) return {glm::vec4(1.0f), 0.25f};
    return {};
}

}  // namespace client
