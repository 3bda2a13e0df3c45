#pragma once

#include <vector>

#include "engine/scene/Template.h"
#include "game/core/GenericSingletonClass.h"

// The opponent's turns. It takes its pieces now; playing them comes with the opponent work, so
// until then a turn handed to it waits on it.
class AI : public GenericSingletonClass<AI> {
public:
    std::vector<const engine::Template*> spawnableBlockSystem;
    int activeRoutine = 0;

    void Init(const std::vector<const engine::Template*>& sbs);
    void Play();
};
