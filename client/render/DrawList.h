#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "client/render/QuadBuffer.h"

namespace client {

// Everything one frame draws, gathered from the scene on the CPU; the GL passes only upload and draw
// it. Kept between frames so that its vectors keep their storage.
struct DrawList {
    struct MeshInstance {
        int model = 0;
        int firstBone = 0;  // index into bones
        glm::vec4 colours[3]{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
        float grey = 0.0f;
        bool overScreens = false;  // drawn after the screen canvases up to overScreensOrder
    };

    glm::ivec2 screen{1, 1};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 screenProjection{1.0f};
    glm::vec3 towardsCamera{0.0f, 0.0f, -1.0f};
    bool hasCamera = false;
    bool orthographic = true;
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    // The highest canvas order a model over the screens asks to cover; none asks while it is empty.
    std::optional<int> overScreensOrder;

    std::vector<MeshInstance> meshes;
    std::vector<glm::mat4> bones;
    QuadBuffer quads;

    void Clear() {
        meshes.clear();
        bones.clear();
        quads.Clear();
        hasCamera = false;
        overScreensOrder.reset();
    }
};

}  // namespace client
