#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/level/Tile.h"

// A tile with the cells it reaches. Nothing in the game creates one yet.
struct TileData {
    TileData(engine::Ref<Tile> tile, std::vector<int> range)
        : tile(std::move(tile)), reachRange(std::move(range)) {}

    engine::Ref<Tile> tile;
    std::vector<int> reachRange;
};
