#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/Gridcell.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "tests/game/level/MiniGame.h"

// The mini game with pieces, on an empty board (3 x 3, a hole at 4; cell i stands at column i / 3
// along x and row i % 3 along z). The first level runs with the player to move, the tray offering
// only the named shapes and in view, and the opponent given no pieces, so that a turn handed to it
// comes straight back. Shapes: "single", "domino_h" (two blocks along x), "line3_h", "line4_h" (longer than
// the board).
class PieceGame {
public:
    explicit PieceGame(std::vector<std::string> trayShapes = {"single"});

    GridManager& grid() { return game.grid(); }
    BlockSpawner& tray() { return *grid().spawner; }
    // Null when the slot is empty.
    BlockSystem* Slot(std::size_t i) { return tray().spawnHolders[i].Get(); }
    Gridcell& Cell(int index) { return *grid().gridcellList[static_cast<std::size_t>(index)]; }
    // Puts a block of `side` holding `units` units on the cell.
    Block& Occupy(int cell, int side, int units);

    glm::vec2 ScreenOf(glm::vec3 world) const;
    // Where the finger goes so that block b of the carried piece lands on cell.
    glm::vec2 FingerFor(const BlockSystem& piece, std::size_t b, const Gridcell& cell) const;
    // Where the piece stands (at `scale`) when the drop projection of its block b is centred on cell.
    static glm::vec3 PoseOver(const BlockSystem& piece, std::size_t b, const Gridcell& cell);

    void Press(glm::vec2 at);
    void DragTo(glm::vec2 to, int frames = 12);
    void Release();
    // Presses on the piece's first block, drags to `to`, holds until it has grown and lets go.
    void Carry(BlockSystem& piece, glm::vec2 to);
    // Reports every tray piece placed (as their drops do), which refills the tray.
    void EmptyTray();
    // The cells showing their highlight colour, in board order.
    std::vector<int> LitCells();

    MiniGame game;

private:
    glm::vec2 pointer{0.0f};
};
