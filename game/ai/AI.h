#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/core/GenericSingletonClass.h"
#include "game/level/LevelSO.h"

class Block;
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
        bool skipped = false;    // the piece fitted nowhere and the turn passed without a drop
    };

    std::vector<const engine::Template*> spawnableBlockSystem;
    engine::Ref<BlockSystem> spawnedBlockedSystem;
    int activeRoutine = 0;  // merge sequences of the current drop still running
    LastTurn lastTurn;

    void Init(const std::vector<const engine::Template*>& sbs);
    void Play();

    // Draws the intent and returns the anchor cell for the current piece; null when nothing fits.
    Gridcell* GetPlacingCell();
    Gridcell* FindEmptyCell();
    Gridcell* FindMergeCell();
    Gridcell* FindAttackCell();
    // Tries every board cell once, in random order; null when the piece fits on none.
    Gridcell* FindAnyCell();
    // Every block of bs, anchored on cell, has a board cell below it (occupied or not).
    bool OnGridPlaced(const Gridcell& cell, const BlockSystem& bs);

    engine::Routine FindPlacePosition(engine::Ref<BlockSystem> bs);
    void Callback();

private:
    engine::Routine TurnRoutine(engine::Ref<BlockSystem> piece, engine::Ref<::LevelObject> level);
    engine::Routine Drop(engine::Ref<BlockSystem> bs, std::vector<engine::Ref<Gridcell>> cells);
    void PlaceBlock(BlockSystem& bs, Block& block, Gridcell& cell);
    void PourUnits(Block& block, Block& receiver);
    void RecordDrop(const std::vector<engine::Ref<Gridcell>>& cells);
    void SkipTurn();
    void PassTurn();

    Gridcell* FindCell(PlacementType intent);
    LevelSO::AIPlacementProbability CurrentOdds() const;
    Gridcell* RandomBoardCell();
    // The cells under the blocks of bs anchored on cell, in block order; false when a ray misses.
    bool Project(const Gridcell& cell, const BlockSystem& bs, std::vector<engine::Ref<Gridcell>>& cells);
    static glm::vec3 LandingPoint(const Gridcell& cell);
    std::string LevelName() const;

    // Scratch lists of the searches, kept to spare allocations.
    std::vector<Gridcell*> candidates;
    std::vector<engine::Ref<Gridcell>> projection;
    std::vector<int> order;
};
