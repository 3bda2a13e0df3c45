/*
 * Runs the unit at its target, renewing the destination every frame, until the target is within
 * shooting range. Death is tested before a missing target, and each transition returns before the
 * run order at the end.
 */
#include "game/units/ChaseState.h"

#include <memory>

#include "engine/scene/Transform.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"
#include "game/units/DeathState.h"
#include "game/units/NoTargetState.h"
#include "game/units/ShootState.h"

void ChaseState::Start(Character&) {}

void ChaseState::Update(Character& character) {
    if (character.currentHealth == 0) {
        character.TransitionToState(std::make_unique<DeathState>());
        return;
    }
    Character* foe = character.target.Get();
    if (!foe) {
        character.TransitionToState(std::make_unique<NoTargetState>());
        return;
    }
    // Entry is strictly below the range; the shoot state stays at most at it.
    if (character.DistanceToTarget() < character.characterData->shootingRange) {
        character.TransitionToState(std::make_unique<ShootState>());
        // The transition has already destroyed this state, so only `character` may be used from
        // here on.
        character.ClearPath();
        character.SetRunning(false);
        character.FaceTarget();
        return;
    }
    character.RunTowards(foe->transform().Position(), character.characterData->chaseSpeed);
}

void ChaseState::End(Character&) {}
