/*
 * Turns a number into a placement intent: the first bound that reaches it wins.
 */
#include "game/level/LevelSO.h"

PlacementType LevelSO::AIPlacementProbability::GetPlacementType(int number) const {
    if (empty >= number) return PlacementType::Empty;
    if (merge >= number) return PlacementType::Merge;
    if (attack >= number) return PlacementType::Attack;
    return PlacementType::Empty;
}
