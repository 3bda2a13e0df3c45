#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class Block;
class BlockSpawner;
class BlockSystem;
class GridManager;

// What the player sees of a level at one moment: the board's cells with the squads on them and the
// tray's pieces that can be picked up, in board coordinates (column, row). The bots choose from it.
class BoardView {
public:
    struct Unit {
        int side = 0;  // 0 the player, 1 the opponent
        int type = 0;  // unit type id
        int health = 0;
        int damage = 0;
    };
    struct Cell {
        glm::vec3 position{0.0f};
        glm::ivec2 grid{0};  // column, row
        bool hole = false;
        std::vector<Unit> units;  // the squad of the block on it; empty without a block
    };
    struct Piece {
        std::string name;
        std::vector<glm::ivec2> shape;         // per block, its offset in cells from the first block
        std::vector<std::vector<Unit>> units;  // per block, its squad
        engine::Ref<engine::SceneObject> object;
        std::vector<engine::Ref<Block>> blocks;
    };
    // One drop: a tray piece and, per block in order, the index of the cell it lands on.
    struct Move {
        int piece = 0;
        std::vector<int> cells;
    };

    // A squad of this many units refuses every further drop.
    static constexpr int kFullSquad = 6;

    std::vector<Cell> cells;      // in the board's cell order
    std::vector<Piece> pieces;    // the tray's pieces that can be picked up now
    std::vector<int> mergeChain;  // unit type ids, weakest first; the last one never merges

    static BoardView Read(const GridManager& grid);

    // Adds one piece to `pieces` (a piece outside the tray's slots, such as a scripted one); false,
    // adding nothing, while it is still growing in and cannot be picked up.
    bool AddPiece(const BlockSystem& system);

    // The index of the cell at these board coordinates, or -1.
    int CellAt(glm::ivec2 grid) const;
    // Every drop the game takes: each block over its own cell, no hole, no full squad.
    std::vector<Move> ValidMoves() const;
    // The type a merge of two `type` units makes, or -1 when that type never merges.
    int NextType(int type) const;

private:
    float pitch = 1.0f;  // the distance between neighbouring cell centres

    static std::vector<Unit> Squad(const Block& block);
    void ReadTray(const BlockSpawner& tray);
    bool Fits(const Piece& piece, int anchor, std::vector<int>& landing) const;
};
