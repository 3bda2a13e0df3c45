/*
 * Supplies inert default hooks and a point offset straight up the y axis.
 */
#include "game/level/Tile.h"

#include "engine/scene/Transform.h"

void Tile::Reset() {}

void Tile::Linked(Gridcell&, float) {}

glm::vec3 Tile::GetTopPoint(float offset) const {
    return transform().Position() + glm::vec3(0.0f, offset, 0.0f);
}
