#include "game/units/ShootState.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"
#include "game/units/ChaseState.h"
#include "game/units/DeathState.h"
#include "game/units/NoTargetState.h"

void ShootState::Start(Character& character) {
    character.StopShooting();
}

void ShootState::Update(Character& character) {
    if (character.currentHealth == 0) {
        character.TransitionToState(std::make_unique<DeathState>());
        return;
    }
    if (!character.target.Get()) {
        if (auto* controller = character.animator.Get()) controller->SetTrigger("ForceStopAttack");
        character.TransitionToState(std::make_unique<NoTargetState>());
        return;
    }
    character.FaceTarget();
    if (character.DistanceToTarget() <= character.characterData->shootingRange) {
        character.ClearPath();
        // One routine per entry: Start cleared the last one, and a routine ends only by clearing the
        // target, which takes this state out through rule 2.
        if (!character.shootTask) character.StartShooting();
        return;
    }
    // Out of reach: the attack routine keeps striking until it sees its own end.
    character.ResetAnimator();
    character.TransitionToState(std::make_unique<ChaseState>());
}

void ShootState::End(Character&) {}
