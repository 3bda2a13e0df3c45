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
        // A finished routine stays in shootTask, so a unit attacks once per entry into this state.
        if (!character.shootTask) character.StartShooting();
        return;
    }
    // Out of reach: the attack routine keeps striking until it sees its own end.
    character.ResetAnimator();
    character.TransitionToState(std::make_unique<ChaseState>());
}

void ShootState::End(Character&) {}
