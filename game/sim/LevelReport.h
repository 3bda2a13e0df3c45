#pragma once

#include <nlohmann/json.hpp>

class GridManager;

// The level being played as the player sees it: its number, first turn, moves, formation, the
// opponent's unit levels and the board (cells with their neighbours and blocks, the blocks' units
// with their stats, the lines).
class LevelReport {
public:
    static nlohmann::ordered_json Describe(const GridManager& grid);
    // The board alone, in the shape Describe gives it.
    static nlohmann::ordered_json Board(const GridManager& grid);
};
