#include "game/units/DeathState.h"

#include "game/units/Character.h"

void DeathState::Start(Character& character) {
    character.ClearPath();
    // A unit killed by a blow is already dying; Die then finds the death started and adds nothing.
    character.Die();
}

void DeathState::Update(Character&) {}

void DeathState::End(Character&) {}
