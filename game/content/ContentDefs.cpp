/*
 * Converts between cell index, column and row, and world position, and tests piece placement on
 * top of that.
 */
#include "game/content/ContentDefs.h"

#include <algorithm>

glm::vec3 BoardDef::CellPosition(int index) const {
    if (rows <= 0) return glm::vec3(0.0f);
    // On a 5 by 5 board with spacing 1.6, index 7 is column 1, row 2: x = (1 - 2) * 1.6 = -1.6 and
    // z = 0.
    const float column = static_cast<float>(index / rows) - static_cast<float>(columns - 1) * 0.5f;
    const float row = static_cast<float>(index % rows) - static_cast<float>(rows - 1) * 0.5f;
    return {column * spacing, 0.0f, row * spacing};
}

int BoardDef::CellIndex(int column, int row) const {
    // Without the row check, row 5 of column 0 would pass for row 0 of column 1.
    if (column < 0 || column >= columns || row < 0 || row >= rows) return -1;
    return column * rows + row;
}

bool BoardDef::IsHole(int index) const {
    return std::find(holes.begin(), holes.end(), index) != holes.end();
}

bool BoardDef::HasCell(int index) const {
    return index >= 0 && index < CellCount() && !IsHole(index);
}

bool BoardDef::Fits(const PieceDef& piece) const {
    for (int anchor = 0; anchor < CellCount(); ++anchor) {
        const glm::ivec2 at{anchor / rows, anchor % rows};
        const bool fits = std::all_of(piece.cells.begin(), piece.cells.end(), [&](glm::ivec2 offset) {
            return HasCell(CellIndex(at.x + offset.x, at.y + offset.y));
        });
        if (fits) return true;
    }
    return false;
}
