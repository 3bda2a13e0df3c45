#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/core/GenericSingletonClass.h"
#include "game/level/LevelSO.h"

class BlockSystem;
class Gridcell;
class LevelObject;

// The opponent: on its turn it spawns a piece at the level's spawn point, hovers it over the board,
// draws an intent with the level's odds, picks a cell that suits the intent and fits the piece, drops
// it there and lets the blocks that received units resolve before it passes the turn.
class AI : public GenericSingletonClass<AI> {
public:
    // What one opponent turn did, as the headless runner records it (game/sim reads `lastTurn`).
    struct LastTurn {
        int number = 0;     // turns played since Init; a new value means a new record
        std::string piece;  // the piece's template name
        PlacementType intent = PlacementType::Empty;
        std::vector<int> cells;  // indices into GridManager::gridcellList, in block order
        float turnStart = 0.0f;  // scene time of Play()
        float drop = 0.0f;       // scene time the blocks landed (or the turn was skipped)
        bool skipped = false;    // the turn passed without a drop (no piece, or it fitted nowhere)
    };

    std::vector<const engine::Template*> spawnableBlockSystem;
    engine::Ref<BlockSystem> spawnedBlockedSystem;
    // Merge sequences of the current drop still running: the piece's drop counts them, and the count
    // outlives the piece.
    std::shared_ptr<int> activeRoutine = std::make_shared<int>(0);
    LastTurn lastTurn;
    // Until it drops, the piece is drawn over the screen canvases up to this sorting order: it comes in
    // across the HUD's power row, and under the turn banners. Unset: drawn with the world.
    std::optional<int> incomingOverCanvasOrder;

    void Init(const std::vector<const engine::Template*>& sbs);
    void Play();
    // Ends the turn in progress with its level: its routines stop and its piece leaves the board.
    void EndTurn();

    // Draws the intent and returns the anchor cell for the current piece; null when nothing fits.
    Gridcell* GetPlacingCell();
    Gridcell* FindEmptyCell();
    Gridcell* FindMergeCell();
    Gridcell* FindAttackCell();
    // Tries every board cell once, in random order; null when the piece fits on none.
    Gridcell* FindAnyCell();
    // Every block of bs, anchored on cell, has a board cell below it (occupied or not).
    bool OnGridPlaced(const Gridcell& cell, const BlockSystem& bs) const;

    // Places the piece for the turn begun on level; a level decided meanwhile takes no drop.
    engine::Routine FindPlacePosition(engine::Ref<BlockSystem> bs, engine::Ref<::LevelObject> level);

private:
    engine::Routine TurnRoutine(engine::Ref<BlockSystem> piece, engine::Ref<::LevelObject> level);
    engine::Routine Drop(engine::Ref<BlockSystem> bs, std::vector<engine::Ref<Gridcell>> cells,
                         engine::Ref<::LevelObject> level);
    void RecordDrop(const std::vector<engine::Ref<Gridcell>>& cells);
    // Every model of the piece (blocks and units) over the screens or back with the world.
    void DrawOverScreens(BlockSystem& piece, bool over) const;
    // A turn that cannot be played passes in the next frame, outside the turn change that began it.
    void SkipPlay(std::string why, engine::Ref<::LevelObject> level);
    engine::Routine SkipNextFrame(std::string why, engine::Ref<::LevelObject> level);
    void SkipTurn(const std::string& why);
    // The level the turn began on still runs and is undecided.
    bool InPlay(const engine::Ref<::LevelObject>& level) const;

    Gridcell* FindCell(PlacementType intent);
    LevelSO::AIPlacementProbability CurrentOdds() const;
    Gridcell* RandomBoardCell();
    // The cells under the blocks of bs anchored on cell, in block order; false when a ray misses.
    bool Project(const Gridcell& cell, const BlockSystem& bs, std::vector<engine::Ref<Gridcell>>& cells);
    std::string LevelName() const;

    // Scratch lists of the searches, kept to spare allocations.
    std::vector<Gridcell*> candidates;
    std::vector<engine::Ref<Gridcell>> projection;
};
