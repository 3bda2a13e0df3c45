#include "game/authoring/PieceTemplates.h"

#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/authoring/DragGeometry.h"
#include "game/content/GameContent.h"
#include "game/core/Layers.h"
#include "game/pieces/BlockSystem.h"

void PieceTemplates::Author(GameContent& content) {
    const engine::Template* block = &content.TemplateNamed("block");
    for (const PieceDef& piece : content.pieces) {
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
    for (glm::ivec2 cell : piece.cells) {
        system.blockdistance.emplace_back(cell);
        root.scene().Instantiate(blockTemplate, &root.transform());
    }
    system.ArrangeBlock();
}
