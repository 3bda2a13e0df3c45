/*
 * Plans the drops and button taps that the tutorial asks for. Drop reads the board afresh on each
 * call, makes the tutorial piece its only piece and aims it at the highlighted cells; after enough
 * calls without a usable highlight it takes a valid move that fits the current placement type.
 * Once a piece is dealt, Drop's helpers dereference the TutorialManager instance, whose presence a
 * true Scripted confirms. LessonButton serves the stages in which Scripted is false.
 */
#include "game/bot/TutorialFollower.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/tutorial/TutorialManager.h"

namespace {

// The board's cells in BoardView's order.
std::vector<Gridcell*> ViewCells(const GridManager& grid) {
    std::vector<Gridcell*> cells;
    for (const auto& ref : grid.gridcellList) {
        // Dead refs close the gap: with the second of three cells gone, the third gets index 1.
        // Indices therefore belong to this list, not to gridcellList.
        if (Gridcell* cell = ref.Get()) cells.push_back(cell);
    }
    return cells;
}

int IndexOf(const std::vector<Gridcell*>& cells, const Gridcell* cell) {
    const auto at = std::find(cells.begin(), cells.end(), cell);
    // A null cell also gives -1, since ViewCells never stores one; a lit cell that has died is
    // caught this way.
    return at == cells.end() ? -1 : static_cast<int>(at - cells.begin());
}

// The piece's live blocks in its own order, the order the lit cells follow.
std::vector<const Block*> LiveBlocks(const BlockSystem& system) {
    std::vector<const Block*> live;
    for (const auto& ref : system.blocks) {
        if (const Block* block = ref.Get()) live.push_back(block);
    }
    return live;
}

}  // namespace

bool TutorialFollower::Scripted() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->isTutorial && tutorial->RunningScript() &&
           tutorial->LessonStage() == TutorialManager::Lesson::Off;
}

std::optional<TutorialFollower::Plan> TutorialFollower::Drop(const GridManager& grid) {
    const BlockSpawner* tray = grid.spawner.Get();
    const BlockSystem* dealt = tray ? tray->tutorialHolder.Get() : nullptr;
    Plan plan{BoardView::Read(grid), {}};
    // Leaves the tutorial piece at the front, where FromLitCells looks for it.
    plan.view.pieces.clear();
    if (!dealt || !plan.view.AddPiece(*dealt)) {
        framesUnlit = 0;
        return std::nullopt;
    }
    if (std::optional<BoardView::Move> lit = FromLitCells(grid, plan.view)) {
        framesUnlit = 0;
        plan.move = *lit;
        return plan;
    }
    // The count is kept when ByPlacement finds nothing, so the next call searches again at once
    // instead of waiting anew.
    if (++framesUnlit < kPatienceFrames) return std::nullopt;
    const std::optional<BoardView::Move> any = ByPlacement(grid, plan.view);
    if (!any) return std::nullopt;
    framesUnlit = 0;
    plan.move = *any;
    return plan;
}

std::optional<BoardView::Move> TutorialFollower::FromLitCells(const GridManager& grid,
                                                              const BoardView& view) {
    const TutorialManager& tutorial = *TutorialManager::Instance();
    const BlockSystem& dealt = *grid.spawner->tutorialHolder.Get();
    const std::vector<const Block*> order = LiveBlocks(dealt);
    const auto& lit = tutorial.highlightedGridcell;
    // One lit cell per live block is required, which also keeps the lookup into lit below within
    // bounds.
    if (lit.empty() || lit.size() != order.size()) return std::nullopt;
    const std::vector<Gridcell*> cells = ViewCells(grid);
    BoardView::Move move;
    for (const auto& block : view.pieces.front().blocks) {
        const auto at = std::find(order.begin(), order.end(), block.Get());
        if (at == order.end()) return std::nullopt;
        // The view may list the blocks in another order: a block third among the live ones takes
        // lit[2], wherever the view has it.
        const int cell = IndexOf(cells, lit[static_cast<std::size_t>(at - order.begin())].Get());
        if (cell < 0) return std::nullopt;
        move.cells.push_back(cell);
    }
    return move;
}

std::optional<BoardView::Move> TutorialFollower::ByPlacement(const GridManager& grid, const BoardView& view) {
    const PlacementType placement = TutorialManager::Instance()->GetCurrentPlacement();
    const std::vector<Gridcell*> cells = ViewCells(grid);
    // The first move whose cells all suit wins, so the same board gives the same drop.
    for (const BoardView::Move& move : view.ValidMoves()) {
        const bool suits = std::all_of(move.cells.begin(), move.cells.end(), [&](int cell) {
            return BlockSystem::CheckGridPlacementType(nullptr, *cells[static_cast<std::size_t>(cell)],
                                                       placement, 0);
        });
        if (suits) return move;
    }
    return std::nullopt;
}

// Null outside a lesson lets the tapper go on to the other screens.
engine::Button* TutorialFollower::LessonButton() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return nullptr;
    switch (tutorial->LessonStage()) {
        case TutorialManager::Lesson::OpenPanel:
            return tutorial->upgradeButton.Get();
        case TutorialManager::Lesson::BuyUpgrade:
            return tutorial->cardUpgradeButtons.empty() ? nullptr
                                                        : tutorial->cardUpgradeButtons.front().Get();
        case TutorialManager::Lesson::ClosePanel:
            return tutorial->upgradeCrossButton.Get();
        case TutorialManager::Lesson::Off:
            break;
    }
    return nullptr;
}
