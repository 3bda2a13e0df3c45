#pragma once

#include <glm/glm.hpp>

#include "game/units/Character.h"
#include "tests/game/units/UnitWorld.h"

// Units of the final battle on the UnitWorld roster: every fighter joins the battle's list, and the
// ground is a 40 by 40 square once Ground() has built it. Without ground the agents wait where they
// stand, which keeps distances exact.
class BattleUnits {
public:
    BattleUnits();

    // Both sides' copies of a type get the same combat numbers.
    void SetCombat(int typeId, float shootingRange, float chaseSpeed, float attackDelay);
    void Ground();
    Character& Fighter(int typeId, int side, glm::vec3 at);

    template <class State>
    static bool In(const Character& unit) {
        return dynamic_cast<const State*>(unit.currentState.get()) != nullptr;
    }

    UnitWorld world;
};
