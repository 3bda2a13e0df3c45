#include "game/units/IdleState.h"

#include "engine/anim/Animator.h"
#include "game/units/Character.h"

void IdleState::Start(Character& character) {
    // A controller reset drops every flag and trigger, which puts the model back to its default.
    if (auto* controller = character.animator.Get()) controller->Rebind();
}

void IdleState::Update(Character&) {}

void IdleState::End(Character&) {}
