/*
 * Prepares final battle tests: it gives the first three types fixed combat numbers, builds the
 * ground on request and lists each fighter as it is spawned.
 */
#include "tests/game/units/BattleUnits.h"

#include <vector>

#include "engine/nav/NavWorld.h"

BattleUnits::BattleUnits() {
    // Ranges short enough to set up exactly; delays of a whole second so blows do not overlap.
    SetCombat(0, 1.5f, 3.0f, 1.0f);
    SetCombat(1, 1.5f, 3.0f, 1.0f);
    SetCombat(2, 6.0f, 3.0f, 1.0f);
}

void BattleUnits::SetCombat(int typeId, float shootingRange, float chaseSpeed, float attackDelay) {
    for (CharacterData* type : {&world.Type(typeId), &world.OpponentType(typeId)}) {
        type->shootingRange = shootingRange;
        type->chaseSpeed = chaseSpeed;
        type->AttackDelay = attackDelay;
    }
}

void BattleUnits::Ground() {
    // Corners at 20 either side of the origin give the 40 by 40 square.
    const std::vector<glm::vec2> square{{-20.0f, -20.0f}, {20.0f, -20.0f}, {20.0f, 20.0f}, {-20.0f, 20.0f}};
    world.scene.nav().Build({square});
}

Character& BattleUnits::Fighter(int typeId, int side, glm::vec3 at) {
    Character& unit = world.SpawnUnit(typeId, side, at);
    // Units stand in the list in the order of the Fighter calls.
    world.grid.FinalCharacterList.emplace_back(unit);
    return unit;
}
