/*
 * Turns the live level into a snapshot of plain cells, squads and tray pieces, then answers
 * questions about drops from that snapshot alone. Read measures the cell pitch first, since both
 * the cells' grid coordinates and the pieces' shapes are world offsets divided by it. Once board
 * and pieces share whole-cell coordinates, ValidMoves can try each piece at each cell through Fits
 * and CellAt. Moves name cells and pieces by their index in this view, so they hold only for the
 * view they came from.
 */
#include "game/bot/BoardView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"

namespace {

// Offsets within a board are whole cells; anything below this is float noise.
constexpr float kSameCoordinate = 0.01f;

// Drops the height: the board lies in the x-z plane, so z becomes the second coordinate, the row.
glm::vec2 Ground(glm::vec3 p) {
    return {p.x, p.z};
}

// The distance between neighbouring cell centres: the smallest offset along either board axis.
float CellPitch(const std::vector<BoardView::Cell>& cells) {
    // Compares all pairs, skipping near-zero offsets between cells of one row or column. Columns
    // at 0, 1.2 and 2.4 give offsets of 1.2 and 2.4, hence a pitch of 1.2. Without two distinct
    // coordinates it falls back to 1, which keeps the later divisions sound.
    float pitch = std::numeric_limits<float>::max();
    for (const auto& a : cells) {
        for (const auto& b : cells) {
            const glm::vec2 d = glm::abs(Ground(a.position) - Ground(b.position));
            for (float axis : {d.x, d.y}) {
                if (axis > kSameCoordinate) pitch = std::min(pitch, axis);
            }
        }
    }
    return pitch == std::numeric_limits<float>::max() ? 1.0f : pitch;
}

// Rounds instead of truncating, so float noise cannot lose a cell: 1.19 / 1.2 gives 1, and -1.19 /
// 1.2 gives -1.
glm::ivec2 InCells(glm::vec2 offset, float pitch) {
    return {static_cast<int>(std::lround(offset.x / pitch)), static_cast<int>(std::lround(offset.y / pitch))};
}

}  // namespace

std::vector<BoardView::Unit> BoardView::Squad(const Block& block) {
    std::vector<Unit> squad;
    for (const auto& unit : block.characters) {
        const Character* c = unit.Get();
        // Units that are gone are left out, so the squad's size, which Fits compares with
        // kFullSquad, counts only those present.
        if (!c) continue;
        squad.push_back({c->id, c->characterData ? c->characterData->id : -1, c->Health(), c->currentDamage});
    }
    return squad;
}

BoardView BoardView::Read(const GridManager& grid) {
    BoardView view;
    for (const auto& ref : grid.gridcellList) {
        const Gridcell* cell = ref.Get();
        if (!cell) continue;
        Cell seen;
        seen.position = cell->transform().Position();
        seen.hole = !cell->isVisible;
        if (const Block* block = cell->block.Get()) seen.units = Squad(*block);
        view.cells.push_back(std::move(seen));
    }
    view.pitch = CellPitch(view.cells);
    // The smallest x and z become column 0, row 0. With low at (-2.4, 0) and a pitch of 1.2, a
    // cell at (0, 1.2) gets grid (2, 1).
    glm::vec2 low(std::numeric_limits<float>::max());
    for (const auto& cell : view.cells) low = glm::min(low, Ground(cell.position));
    for (auto& cell : view.cells) cell.grid = InCells(Ground(cell.position) - low, view.pitch);

    // A missing entry keeps its place as -1, so NextType answers -1 for the type just before it.
    for (const CharacterData* data : grid.OrderedCharacterDataList)
        view.mergeChain.push_back(data ? data->id : -1);
    if (const BlockSpawner* tray = grid.spawner.Get()) view.ReadTray(*tray);
    return view;
}

void BoardView::ReadTray(const BlockSpawner& tray) {
    for (const auto& holder : tray.spawnHolders) {
        if (const BlockSystem* system = holder.Get()) AddPiece(*system);
    }
}

// Fills a local piece and moves it into `pieces` only at the end, so a refusal leaves the view
// unchanged. It needs the pitch, so the board has to be read first.
bool BoardView::AddPiece(const BlockSystem& system) {
    if (!system.object().ActiveInHierarchy()) return false;
    Piece piece;
    piece.name = system.object().Name();
    piece.object = engine::Ref<engine::SceneObject>(system.object());
    // A piece that is still growing in shows no units yet and cannot be picked up.
    const float scale = system.transform().LossyScale().x;
    // A scale of zero also has to be refused because the block offsets are divided by it below.
    bool ready = scale > 0.0f;
    for (const engine::Transform* child : system.transform().Children()) {
        Block* block = child->Object().GetComponent<Block>();
        if (!block) continue;
        piece.blocks.emplace_back(block);
        piece.units.push_back(Squad(*block));
        ready = ready && !piece.units.back().empty();
    }
    if (!ready || piece.blocks.empty()) return false;
    const glm::vec2 first = Ground(piece.blocks.front()->transform().Position());
    // Dividing by the scale undoes the tray's shrinking: at scale 0.5, blocks 0.6 apart are 1.2
    // apart at full size, one cell at a pitch of 1.2.
    for (const auto& block : piece.blocks)
        piece.shape.push_back(InCells((Ground(block->transform().Position()) - first) / scale, pitch));
    pieces.push_back(std::move(piece));
    return true;
}

int BoardView::CellAt(glm::ivec2 at) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].grid == at) return static_cast<int>(i);
    }
    return -1;
}

int BoardView::NextType(int type) const {
    const auto at = std::find(mergeChain.begin(), mergeChain.end(), type);
    if (at == mergeChain.end() || at + 1 == mergeChain.end()) return -1;
    return *(at + 1);
}

// Tries the piece with its first block on the cell `anchor`, which must be a valid index. On
// false, `landing` may hold a partial result.
bool BoardView::Fits(const Piece& piece, int anchor, std::vector<int>& landing) const {
    landing.clear();
    const glm::ivec2 origin = cells[static_cast<std::size_t>(anchor)].grid;
    for (glm::ivec2 offset : piece.shape) {
        const int index = CellAt(origin + offset);
        if (index < 0) return false;
        const Cell& cell = cells[static_cast<std::size_t>(index)];
        // Only the squad already there counts: a cell with 5 units still takes a block, whatever
        // its size, and one with 6 does not.
        if (cell.hole || static_cast<int>(cell.units.size()) >= kFullSquad) return false;
        if (std::find(landing.begin(), landing.end(), index) != landing.end()) return false;
        landing.push_back(index);
    }
    return true;
}

std::vector<BoardView::Move> BoardView::ValidMoves() const {
    std::vector<Move> moves;
    // Reused between tries; each accepted move stores its own copy.
    std::vector<int> landing;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        for (std::size_t anchor = 0; anchor < cells.size(); ++anchor) {
            if (Fits(pieces[p], static_cast<int>(anchor), landing))
                moves.push_back({static_cast<int>(p), landing});
        }
    }
    return moves;
}
