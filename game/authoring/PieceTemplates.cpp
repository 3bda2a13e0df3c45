#include "game/authoring/PieceTemplates.h"

#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/authoring/DragGeometry.h"
#include "game/content/GameContent.h"
#include "game/core/Layers.h"
#include "game/pieces/BlockSystem.h"
#include "game/pieces/InputMessenger.h"

namespace {

// A fingertip's reach around each block's centre, in the piece's own units. Offered at 0.6 of its size,
// a block is then grabbed some 50 px beyond its corners at 540 x 960 under the widest camera a level
// has (11.5, 42 px a unit) and 60 px beyond them under the first level's.
constexpr float kGripRadius = 3.0f;

// The whole piece, gaps between its blocks included, and a margin around it take the finger: one ball
// per block on the piece's own object. Round, so that where two tray pieces' balls meet the press goes
// to the piece whose block is nearer.
void AddGrip(engine::SceneObject& root, const std::vector<engine::SceneObject*>& blocks) {
    root.SetLayer(Layers::kBlock);
    root.AddComponent<InputMessenger>();
    for (const engine::SceneObject* block : blocks) {
        auto& ball = root.AddComponent<engine::SphereCollider>();
        ball.center = block->transform().LocalPosition();
        ball.radius = kGripRadius;
    }
}

}  // namespace

void PieceTemplates::Author(GameContent& content) {
    const engine::Template* block = &content.TemplateNamed("block");
    for (const PieceDef& piece : content.pieces) {
        // The piece definition is captured by reference, so the content's piece list must outlive
        // the builder and stay in place.
        content.TemplateNamed(GameContent::kPiecePrefix + piece.name)
            .SetBuilder([&piece, block](engine::SceneObject& root) { Build(root, piece, *block); });
    }
}

void PieceTemplates::Build(engine::SceneObject& root, const PieceDef& piece,
                           const engine::Template& blockTemplate) {
    auto& system = root.AddComponent<BlockSystem>();
    system.gridLayer = engine::LayerBit(Layers::kCell);
    system.planeMask = engine::LayerBit(Layers::kDragPlane);
    system.yOffset = DragGeometry::FloatHeight();
    system.spacing = glm::vec2(PieceDef::kCellPitch);
    std::vector<engine::SceneObject*> blocks;
    for (glm::ivec2 cell : piece.cells) {
        system.blockdistance.emplace_back(cell);
        blocks.push_back(&root.scene().Instantiate(blockTemplate, &root.transform()));
    }
    system.ArrangeBlock();
    AddGrip(root, blocks);
}
