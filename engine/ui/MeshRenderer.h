#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A procedural model drawn at the object's transform; the client builds the mesh from its id.
class MeshRenderer final : public Component {
public:
    std::string mesh;                  // procedural model id
    std::vector<glm::vec4> materials;  // colour per material slot
    bool castShadows = true;
    bool receiveShadows = true;
    // Set for a model that flies over the screens (a coin into a counter): drawn with the world's
    // camera after the screen canvases up to this sortingOrder, over them and under those above it.
    std::optional<int> overCanvasOrder;
};

}  // namespace engine
