#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/level/LevelSO.h"

class Block;
class Gridcell;
class InputMessenger;

// A piece: a rigid group of blocks one side drops onto the board in one move. The player's pieces
// are carried by the finger through the input relays of their blocks, lit over the cells they would
// take and, on a valid release, handed to the board; the opponent moves its own and hands them to
// the board through the same drop.
class BlockSystem : public engine::Component {
public:
    using PlaceCallback = std::function<void(BlockSystem&)>;
    using CellList = std::vector<engine::Ref<Gridcell>>;

    // A block's cell is looked for this far further along +z than the block: the drag geometry makes
    // it the cell the floating block is seen over.
    static constexpr glm::vec3 kProjectionShift{0.0f, 0.0f, 2.0f};
    // The tutorial lights the cells under the blocks of the piece in the tray, their offsets from
    // block 0 spread by this much.
    static constexpr float kTemplateSpread = 1.1f;

    std::vector<engine::Ref<Block>> blocks;  // in the order AddBlock received them
    engine::LayerMask gridLayer = 0;         // the board cells
    engine::LayerMask planeMask = 0;         // the drag plane
    engine::Ref<engine::SceneObject> connectroParent;
    float yOffset = 1.7f;  // the height a carried piece floats at
    PlaceCallback OnPlaceCallback;
    glm::vec2 spacing{0.0f};
    std::vector<glm::vec2> blockdistance;  // per block, its grid coordinates in the shape
    glm::vec3 offsetAdd{0.0f};
    glm::vec3 dragOffset{0.0f, 0.0f, 1.0f};  // so that the finger does not cover the piece
    glm::vec3 dragDirection{0.0f};
    glm::vec3 lastPosition{0.0f};  // home, in the tray
    glm::vec3 lastClickPosition{0.0f};
    bool shouldMove = false;
    // The player may still pick up a piece in this turn.
    static inline bool singleMove = false;
    // The merge sequences of this piece's drop that have not reported back. Shared with their
    // callbacks: the piece is destroyed right after the drop while they run on.
    std::shared_ptr<int> activeRoutine = std::make_shared<int>(0);
    CellList cellList;  // candidates of the tutorial's target search

    // Sets the piece up for side id once cloned: its blocks get their units and the piece starts
    // listening to their relays. onPlace may be empty (the opponent's pieces).
    void Init(int id, const std::vector<const engine::Template*>& spawnableCharacters, PlaceCallback onPlace);
    void AddBlock(Block& block);
    // Hands the block to the board's block container; it stays in blocks.
    void RemoveBlock(Block& block);
    // Moves the pivot to the centre of the blocks without moving them.
    void AdjustPosition();
    // Authoring: lays the blocks out from blockdistance and spacing, centred on the piece.
    void ArrangeBlock();

    // Stops listening to every relay the piece was built with, those of blocks already on the board too.
    void UnsubscribeRelays();

    void OnMouseClick();
    void OnMouseMove();
    void OnMouseRelease();
    // Where on the drag plane the finger has to be for a drop to put block i on cells[i], by the drag
    // geometry of OnMouseMove at full size; empty when cells do not match the blocks or no drag plane
    // lies under that point.
    std::optional<glm::vec3> FingerPointFor(const CellList& cells) const;

    void HighlightGrids();
    bool ValidatePosition();
    void PlaceBlocks();
    // The drop of either side: block i goes to cells[i] (an empty entry leaves the block out). On an
    // empty cell it becomes the cell's block, sitting down over settleSeconds (0: at once); on an
    // occupied cell it pours its units into the block there, which then resolves. The turn passes
    // once the last of those sequences has reported back, at once when none started.
    void PlaceOn(const CellList& cells, int side, float settleSeconds);
    // One merge sequence of a drop reported back; the last one passes the turn. A report with nothing
    // running is stray and ignored.
    static void Callback(int& activeRoutine);
    // The side's drop has resolved: the tutorial hears of it and the turn goes to the other side.
    static void PassTurn();

    static bool CheckGridPlacementType(const Block* block, const Gridcell& projectedCell,
                                       PlacementType placenentType, int playerID);
    // The tutorial's target: the cells the piece would cover at a cell suiting `type`; empty when no
    // cell of the board takes the piece.
    void GetHighlightedCell(PlacementType type, CellList& cellL);
    Gridcell* FindEmptyCell();
    Gridcell* FindMergeCell();
    Gridcell* FindAttackCell();
    // Every board cell once, in random order: null when none takes the piece.
    Gridcell* FindAnyCell();
    // As FindAnyCell, for the piece laid out at spread (see CellUnder).
    Gridcell* AnyCellFitting(float spread) const;
    // Every block has a board cell under it when the piece is laid on anchor at spread.
    bool FitsOn(const Gridcell& anchor, float spread) const;
    bool OnGridPlaced(Gridcell& cell, const BlockSystem& bs) const;
    // The cell under block b when the piece is laid with its first block on anchor, the offsets
    // between its blocks scaled by spread; null for none or a hole.
    Gridcell* CellUnder(const Gridcell& anchor, std::size_t b, float spread) const;
    bool OnGridEmptyPlaced(Gridcell& cell, const BlockSystem& bs) const;
    CellList OnGridPlacedGetList(Gridcell& cell, const BlockSystem& bs) const;

private:
    enum class Projection { Drop, Highlight };

    void SubscribeRelays();
    void SetBalance(bool value);
    // Every board cell back to its colour; a refused drop leaves the tutorial's lit cells lit.
    void ResetCellColours(bool keepTutorialGlow) const;
    void SendHome();
    void Drop();
    void HandToEmptyCell(Block& block, Gridcell& cell, int side, float settleSeconds);
    void PourInto(Block& dropped, Block& receiver, int side);
    // The cell under block, skipping those claimed earlier in the pass; null when there is none.
    Gridcell* Project(const Block& block, Projection kind) const;
    bool IsClaimed(const Gridcell* cell) const;
    // The board cell hit straight below the point at most 2 units down; null for none or a hole.
    Gridcell* CellBelow(glm::vec3 point) const;
    static std::size_t LiveBlocks(const BlockSystem& bs);
    // A random cell suiting type that takes the piece (all of it on empty cells, for Empty), or
    // any cell that takes it.
    Gridcell* FindCandidate(PlacementType type);

    std::vector<engine::Ref<InputMessenger>> relays;  // every relay subscribed to, placed blocks' too
    std::vector<Gridcell*> claimed;                   // cells taken in one projection pass
};
