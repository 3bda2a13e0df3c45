/*
 * Does all its work in Start, which drops the path and the old engagement before asking the grid
 * for a foe. A missing grid counts as no foe.
 */
#include "game/units/NoTargetState.h"

#include <memory>

#include "engine/scene/Ref.h"
#include "game/level/GridManager.h"
#include "game/units/Character.h"
#include "game/units/ChaseState.h"
#include "game/units/IdleState.h"

void NoTargetState::Start(Character& character) {
    character.ClearPath();
    character.fightEngaged = false;
    GridManager* grid = GridManager::Instance();
    Character* foe = grid ? grid->FindTarget(character) : nullptr;
    if (!foe) {
        character.TransitionToState(std::make_unique<IdleState>());
        return;
    }
    // Target and both engaged flags are set before the transition, since this state may be gone
    // after it.
    character.target = engine::Ref<Character>(*foe);
    character.fightEngaged = true;
    foe->fightEngaged = true;
    character.TransitionToState(std::make_unique<ChaseState>());
}

void NoTargetState::Update(Character&) {}

void NoTargetState::End(Character&) {}
