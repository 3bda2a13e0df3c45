#pragma once

#include "game/units/ICharacterState.h"

// Nothing left to fight, or marching: the unit stands in its default animation.
class IdleState : public ICharacterState {
public:
    void Start(Character& character) override;
    void Update(Character& character) override;
    void End(Character& character) override;
};
