#pragma once

#include "game/core/GenericSingletonClass.h"

// Owns the level being played: definition, board, turns, final battle and results.
// (Being filled in; the fields below are read by the unit draw tables.)
class GridManager : public GenericSingletonClass<GridManager> {
public:
    int loseCount = 0;        // failed levels in a row
    int winUpgradeCount = 0;  // won levels since the last unit upgrade
};
