#pragma once

#include <string>

#include <glm/glm.hpp>

namespace client {

// The look of the game's picture ids. There are no picture files: a picture is a tint over the
// image's colour and how round its corners are.
class PictureBook {
public:
    struct Picture {
        glm::vec4 tint{1.0f};
        float roundness = 0.2f;  // corner radius as a share of the shorter side
    };

    static Picture Find(const std::string& id);
};

}  // namespace client
