#pragma once

#include "game/core/GenericSingletonClass.h"

// The level map between levels. Its strip of level points comes with the map work; until then
// Initialise builds nothing.
class MapCanvas : public GenericSingletonClass<MapCanvas> {
public:
    // Coins of the result just shown, replayed by the map.
    static inline int WonCoins = 0;

    void Initialise();
};
