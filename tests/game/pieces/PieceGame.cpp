/*
 * Drives a running mini game the way a finger would, so that tests press, drag and release in
 * screen points and read back what the board shows. The constructor trims the content to the
 * wanted shapes, runs the game for half a second and starts the first level. Press, DragTo and
 * Release share the remembered pointer: a drag starts where the last press or drag ended, and the
 * release happens there too, so Press has to come first. Each input step ticks the game, so a
 * frame has run with it before the call returns.
 */
#include "tests/game/pieces/PieceGame.h"

#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/authoring/DragGeometry.h"
#include "game/authoring/PieceTemplates.h"
#include "game/pieces/Block.h"
#include "game/units/Character.h"

namespace {

// Enough to see the tray below the board.
constexpr float kCameraSize = 10.0f;

}  // namespace

PieceGame::PieceGame(std::vector<std::string> trayShapes) : game(1) {
    GameContent& content = game.content;
    content.pieces = {{"single", {{0, 0}}},
                      {"domino_h", {{0, 0}, {1, 0}}},
                      {"line3_h", {{0, 0}, {1, 0}, {2, 0}}},
                      {"line4_h", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}};
    PieceTemplates::Author(content);
    content.formations.forms = {Formations::Form{}};
    for (auto& level : content.levels) {
        level->cameraSize = kCameraSize;
        level->playerSpawnableBlocks.clear();
        for (const auto& shape : trayShapes)
            level->playerSpawnableBlocks.push_back(content.FindTemplate(GameContent::kPiecePrefix + shape));
        level->AiSpawnableBlocks.clear();
    }
    game.RunFor(0.5f);
    game.StartLevel(0);
}

Block& PieceGame::Occupy(int cell, int side, int units) {
    Gridcell& target = Cell(cell);
    target.SpawnBlock(side);
    Block& block = *target.block;
    const engine::Template* unit = game.content.FindTemplate("unit:brawler");
    // The spawned block counts as holding its first unit, so the loop starts at 1: units = 6 adds
    // five more.
    for (int i = 1; i < units; ++i) {
        Character& c = *game.scene.Instantiate(*unit, &block.transform()).GetComponent<Character>();
        c.Init(side);
        block.AddCharacter(c, block.transform().Position());
    }
    return block;
}

glm::vec2 PieceGame::ScreenOf(glm::vec3 world) const {
    return glm::vec2(engine::Camera::Main(game.scene)->WorldToScreenPoint(world));
}

glm::vec3 PieceGame::PoseOver(const BlockSystem& piece, std::size_t b, const Gridcell& cell) {
    // The offset shrinks with the piece: a block standing 1 out from the centre is only 0.1 away
    // at scale 0.1.
    const glm::vec3 offset = piece.blocks[b]->transform().LocalPosition() * piece.transform().LocalScale();
    glm::vec3 pose = cell.transform().Position() - offset - BlockSystem::kProjectionShift;
    pose.y = piece.yOffset;
    return pose;
}

glm::vec2 PieceGame::FingerFor(const BlockSystem& piece, std::size_t b, const Gridcell& cell) const {
    // Carried, the piece is at full size and stands dragOffset beyond the finger's point on the plane.
    const glm::vec3 offset = piece.blocks[b]->transform().LocalPosition();
    // The block's offset goes in unscaled, unlike in PoseOver, because the piece has grown by the
    // time it is let go.
    glm::vec3 onPlane =
        cell.transform().Position() - offset - BlockSystem::kProjectionShift - piece.dragOffset;
    onPlane.y = DragGeometry::PlaneHeight();
    return ScreenOf(onPlane);
}

void PieceGame::Press(glm::vec2 at) {
    pointer = at;
    game.scene.input().SetPointer(at, true);
    game.Tick();
}

void PieceGame::DragTo(glm::vec2 to, int frames) {
    const glm::vec2 from = pointer;
    for (int i = 1; i <= frames; ++i) {
        // Measured from the fixed start, so rounding does not add up over the frames: with 12
        // frames, frame 3 is a quarter of the way and frame 12 is at `to`.
        pointer = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        game.scene.input().SetPointer(pointer, true);
        game.Tick();
    }
}

void PieceGame::Release() {
    game.scene.input().SetPointer(pointer, false);
    game.Tick();
}

void PieceGame::Carry(BlockSystem& piece, glm::vec2 to) {
    Press(ScreenOf(piece.blocks.front()->transform().Position()));
    DragTo(to);
    // FingerFor aims for a full-size piece, so letting go earlier could put the blocks over other
    // cells.
    game.RunFor(0.3f);
    Release();
}

void PieceGame::EmptyTray() {
    for (std::size_t i = 0; i < tray().spawnHolders.size(); ++i) {
        if (BlockSystem* piece = Slot(i)) {
            game.scene.Destroy(piece->object());
            tray().OnBlockSystemPlaced(*piece);
        }
    }
}

std::vector<int> PieceGame::LitCells() {
    std::vector<int> lit;
    for (std::size_t i = 0; i < grid().gridcellList.size(); ++i) {
        const Gridcell& cell = *grid().gridcellList[i];
        if (cell.renderer->materials.front() == cell.highLightedColor) lit.push_back(static_cast<int>(i));
    }
    return lit;
}
