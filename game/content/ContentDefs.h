#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// Authored shapes that the scene authoring turns into templates.

struct PieceDef;

// A board: cells laid out column by column (each column along +z), centred on the origin.
struct BoardDef {
    std::string name;
    int columns = 0;
    int rows = 0;
    float spacing = 1.6f;       // between cell centres, both axes
    float cellSize = 1.5f;      // collider and visual edge
    float blockOffset = 0.25f;  // height of a block above its cell
    std::vector<int> holes;     // cell indices that are holes

    int CellCount() const { return columns * rows; }
    // World position of cell `index` (column = index / rows, row = index % rows).
    glm::vec3 CellPosition(int index) const;
    // The index of the cell at (column, row), or -1 off the board.
    int CellIndex(int column, int row) const;
    bool IsHole(int index) const;
    // In range and not a hole: a cell a block can stand on.
    bool HasCell(int index) const;
    // Whether the empty board takes every block of `piece` for some anchor cell.
    bool Fits(const PieceDef& piece) const;
};

// A level's scene template: which board, and the points around it.
struct LevelTemplateDef {
    std::string name;
    std::string board;
    glm::vec3 spawnPoint{0.0f};  // where the opponent's pieces appear
    glm::vec3 finalPoint{0.0f};  // where the winners march to (the castle)
    glm::vec3 redFlag{0.0f};
    glm::vec3 blueFlag{0.0f};
    // The battlefield ground as a convex outline on y = 0 (board area and the way to the final point).
    std::vector<glm::vec2> ground;
};

// A piece shape: block offsets in cells (x = column, y = row along +z); block 0 is the anchor.
struct PieceDef {
    // The pitch its blocks are laid out at: the boards' cell pitch, so that they match the cells
    // they land on.
    static constexpr float kCellPitch = 1.6f;

    std::string name;
    std::vector<glm::ivec2> cells;
};
