#pragma once

#include <array>
#include <span>

#include <glm/glm.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/MeshRenderer.h"

class Block;

// One cell of the board. Its collider is on its own object (so that holes still stop rays), its
// visual is its first child.
class Gridcell : public engine::Component {
public:
    engine::LayerMask layer = engine::kAllLayers;  // what counts as a cell for the neighbour rays
    bool isVisible = true;                         // false marks a hole
    float blockOffset = 0.0f;
    const engine::Template* blockPrefab = nullptr;
    engine::Ref<Block> block;
    engine::Ref<engine::MeshRenderer> renderer;
    glm::vec4 originalColor{1.0f};
    glm::vec4 highLightedColor{1.0f};
    std::array<glm::vec4, 2> materials{};  // the two checkerboard colours
    // Slot i looks along +z turned by i x 90 degrees about +y (+z, +x, -z, -x).
    std::array<engine::Ref<Gridcell>, 4> neighbors;
    // Slot i looks along +z turned by i x 45 degrees about +y.
    std::array<engine::Ref<Gridcell>, 8> allneighbors;

    void Init();
    // Where a block standing on the cell is placed.
    glm::vec3 BlockPosition() const;
    void SpawnBlock(int id);
    void ApplyMaterial(int v);
    void ChangeHighLightColor();
    void ChangeOriginalColor();

private:
    void FindNeighbours(std::span<engine::Ref<Gridcell>> slots, std::span<const glm::vec3> directions,
                        float reach);
    void SetColor(glm::vec4 color);
};
