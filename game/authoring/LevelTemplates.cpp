/*
 * Gives each level template a builder and, when that builder runs, puts together the object tree
 * of one level. Author looks up the block template and the level's board beforehand and keeps them
 * in a closure, which hands them to Build. Build hangs the cells, the parents for tiles and
 * blocks, the castle, turn effects, flags, ground and drag plane under the root. The LevelObject
 * on the root receives references to the parts that are used later. The closures point into the
 * content, so its levels, boards and templates must outlive them and stay where they are.
 */
#include "game/authoring/LevelTemplates.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/MeshRenderer.h"
#include "game/authoring/DragGeometry.h"
#include "game/authoring/TemplateKit.h"
#include "game/content/GameContent.h"
#include "game/core/Layers.h"
#include "game/level/Gridcell.h"
#include "game/level/LevelObject.h"

namespace {

// A light and a darker grass green alternate; the highlight is a warm yellow that stands out on both.
constexpr glm::vec4 kCellLight{0.62f, 0.80f, 0.42f, 1.0f};
constexpr glm::vec4 kCellDark{0.45f, 0.66f, 0.30f, 1.0f};
constexpr glm::vec4 kCellHighlight{1.00f, 0.88f, 0.30f, 1.0f};
constexpr glm::vec4 kGround{0.83f, 0.76f, 0.57f, 1.0f};
constexpr glm::vec4 kCastle{0.72f, 0.70f, 0.66f, 1.0f};
constexpr glm::vec4 kRed{0.85f, 0.25f, 0.20f, 1.0f};
constexpr glm::vec4 kBlue{0.23f, 0.49f, 0.87f, 1.0f};

// Also the depth to which BuildGround lowers the ground mesh, so a change here moves the ground as
// well as the height of the cells' colliders.
constexpr float kCellThickness = 0.2f;
// Turn effects sit this far outside the board's near (player) and far (opponent) edges.
constexpr float kTurnEffectMargin = 0.6f;
constexpr float kTurnEffectSeconds = 1.0f;
// Far wider than any board and the tray, so that the finger never slides off it in view.
constexpr float kDragPlaneExtent = 400.0f;
constexpr float kDragPlaneThickness = 0.02f;

// One index names the cell, places it and decides whether it is a hole, so it must follow the
// board's own numbering.
void BuildCell(engine::SceneObject& gridParent, const BoardDef& board, int index,
               const engine::Template* blockTemplate) {
    engine::SceneObject& cellObject =
        TemplateKit::Child(gridParent, "Cell" + std::to_string(index), board.CellPosition(index));
    // PieceTemplates puts this same layer's bit into a piece's gridLayer mask, so the two have to
    // change together.
    cellObject.SetLayer(Layers::kCell);
    auto& collider = cellObject.AddComponent<engine::BoxCollider>();
    collider.size = {board.cellSize, kCellThickness, board.cellSize};

    engine::SceneObject& visual = TemplateKit::Child(cellObject, "Visual");
    // The stretch sits on the child, so it reaches neither the cell object, whose collider already
    // has its full size, nor anything else placed under the cell.
    visual.transform().SetLocalScale({board.cellSize, 1.0f, board.cellSize});
    engine::MeshRenderer& renderer = TemplateKit::AddMesh(visual, "cell", {kCellLight});

    auto& cell = cellObject.AddComponent<Gridcell>();
    cell.layer = engine::LayerBit(Layers::kCell);
    // A hole still gets its object, collider and Gridcell, and only this flag differs, so Grid
    // holds one cell for each board index. With holes {4} on a board of nine cells there are still
    // nine cells, the fifth with isVisible false.
    cell.isVisible = std::find(board.holes.begin(), board.holes.end(), index) == board.holes.end();
    cell.blockOffset = board.blockOffset;
    cell.blockPrefab = blockTemplate;
    cell.renderer = engine::Ref<engine::MeshRenderer>(renderer);
    // Both greens are handed over, but every cell starts out light, in its mesh and in
    // originalColor; nothing here picks a colour by index.
    cell.materials = {kCellLight, kCellDark};
    cell.originalColor = kCellLight;
    cell.highLightedColor = kCellHighlight;
}

// The board's extent along z, for the effects along its two edges.
glm::vec2 BoardDepth(const BoardDef& board) {
    glm::vec2 range{0.0f};
    for (int i = 0; i < board.CellCount(); ++i) {
        const float z = board.CellPosition(i).z;
        // The first cell replaces the starting zero instead of being merged with it. Otherwise a
        // board whose cells lie between z 2 and z 5 would get a near edge at 0.
        range = i == 0 ? glm::vec2(z) : glm::vec2(std::min(range.x, z), std::max(range.y, z));
    }
    // CellPosition is taken as the cell's centre, so half a cell is added at both ends: centres
    // from -2 to 2 with a cell size of 1 give -2.5 to 2.5.
    const float half = board.cellSize * 0.5f;
    return {range.x - half, range.y + half};
}

engine::ParticleEffect& BuildTurnEffect(engine::SceneObject& root, std::string name, glm::vec3 at,
                                        glm::vec4 color) {
    auto& effect = TemplateKit::AddEffect(root, std::move(name), at, color, kTurnEffectSeconds);
    // With looping on, kTurnEffectSeconds is the length of one cycle and not the time after which
    // the effect ends.
    effect.loop = true;
    return effect;
}

engine::SceneObject& BuildFlag(engine::SceneObject& root, std::string name, glm::vec3 at, glm::vec4 color) {
    engine::SceneObject& flag = TemplateKit::Child(root, std::move(name), at);
    TemplateKit::AddMesh(flag, "flag", {color});
    return flag;
}

// The ground mesh is a unit square; it is stretched over the outline's bounds.
void BuildGround(engine::SceneObject& root, const LevelTemplateDef& level) {
    // A level without an outline gets no ground mesh. The return also has to come before front(),
    // which must not be called on an empty vector.
    if (level.ground.empty()) return;
    glm::vec2 low = level.ground.front();
    glm::vec2 high = low;
    for (glm::vec2 p : level.ground) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The outline's points are x and z held in a vec2, so y here means z in the scene. Bounds from
    // (-3, -4) to (3, 8) give the middle (0, 2) and a mesh 6 wide and 12 deep.
    const glm::vec2 middle = (low + high) * 0.5f;
    engine::SceneObject& ground = TemplateKit::Child(root, "Ground", {middle.x, -kCellThickness, middle.y});
    ground.transform().SetLocalScale({high.x - low.x, 1.0f, high.y - low.y});
    TemplateKit::AddMesh(ground, "ground", {kGround}).castShadows = false;
}

// Invisible: only a carried piece's finger ray meets it.
void BuildDragPlane(engine::SceneObject& root) {
    // Lowered by half its thickness, so that the top face, which a ray from above meets, lies
    // exactly at PlaneHeight however thick the box is.
    engine::SceneObject& plane = TemplateKit::Child(
        root, "DragPlane", {0.0f, DragGeometry::PlaneHeight() - kDragPlaneThickness * 0.5f, 0.0f});
    plane.SetLayer(Layers::kDragPlane);
    plane.AddComponent<engine::BoxCollider>().size = {kDragPlaneExtent, kDragPlaneThickness,
                                                      kDragPlaneExtent};
}

}  // namespace

void LevelTemplates::Author(GameContent& content) {
    // Only the address is kept, so the block template need not have its builder yet when this
    // runs.
    const engine::Template* block = &content.TemplateNamed("block");
    for (const LevelTemplateDef& level : content.levelTemplates) {
        const BoardDef* board = content.FindBoard(level.board);
        if (!board) {
            engine::Log::Error("level template '{}' names board '{}', which does not exist", level.name,
                               level.board);
            // Such a level gets no builder here, and the levels after it are still handled.
            continue;
        }
        // The closure refers to the element inside content.levelTemplates and not to a copy, so
        // that container must not be refilled or reallocated while the template can still be
        // built.
        content.TemplateNamed("level:" + level.name)
            .SetBuilder(
                [&level, board, block](engine::SceneObject& root) { Build(root, level, *board, block); });
    }
}

void LevelTemplates::Build(engine::SceneObject& root, const LevelTemplateDef& level, const BoardDef& board,
                           const engine::Template* blockTemplate) {
    auto& levelObject = root.AddComponent<LevelObject>();
    engine::SceneObject& gridParent = TemplateKit::Child(root, "Grid");
    for (int i = 0; i < board.CellCount(); ++i) BuildCell(gridParent, board, i, blockTemplate);
    levelObject.gridParent = engine::Ref<engine::SceneObject>(gridParent);
    levelObject.TileParent = engine::Ref<engine::SceneObject>(TemplateKit::Child(root, "Tiles"));
    levelObject.BlockParent = engine::Ref<engine::SceneObject>(TemplateKit::Child(root, "Blocks"));

    engine::SceneObject& finalPoint = TemplateKit::Child(root, "FinalPoint", level.finalPoint);
    // The mesh sits on a child, so the castle's look can be moved or scaled without shifting the
    // point that LevelObject refers to.
    TemplateKit::AddMesh(TemplateKit::Child(finalPoint, "Castle"), "castle", {kCastle});
    levelObject.finalPoint = engine::Ref<engine::SceneObject>(finalPoint);
    levelObject.spawnPoint =
        engine::Ref<engine::SceneObject>(TemplateKit::Child(root, "SpawnPoint", level.spawnPoint));

    // x is the near edge and y the far one. With edges at -2.5 and 2.5, the player's effect stands
    // at z -3.1 and the opponent's at 3.1.
    const glm::vec2 depth = BoardDepth(board);
    levelObject.enemyHighlight = engine::Ref<engine::ParticleEffect>(
        BuildTurnEffect(root, "EnemyTurnEffect", {0.0f, 0.0f, depth.y + kTurnEffectMargin}, kRed));
    levelObject.playerHighlight = engine::Ref<engine::ParticleEffect>(
        BuildTurnEffect(root, "PlayerTurnEffect", {0.0f, 0.0f, depth.x - kTurnEffectMargin}, kBlue));

    // The red flag flies to the left of the castle, away from it, as the blue one does to the right.
    engine::SceneObject& redFlag = BuildFlag(root, "RedFlag", level.redFlag, kRed);
    redFlag.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    levelObject.redFlag = engine::Ref<engine::SceneObject>(redFlag);
    // The blue flag rises when the player's units take the castle.
    engine::SceneObject& blueFlag = BuildFlag(root, "BlueFlag", level.blueFlag, kBlue);
    // The flag stays an active object with no size, so raising it means growing its scale, not
    // activating it.
    blueFlag.transform().SetLocalScale(glm::vec3(0.0f));
    levelObject.blueFlag = engine::Ref<engine::SceneObject>(blueFlag);

    BuildGround(root, level);
    // LevelObject gets the outline itself, while the mesh covers its bounding box, so the two
    // differ wherever the outline is not a rectangle.
    levelObject.ground = level.ground;
    BuildDragPlane(root);
}
