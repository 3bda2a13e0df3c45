#pragma once

#include "game/units/ICharacterState.h"

// Runs at the target over the navigation mesh until it is close enough to attack.
class ChaseState : public ICharacterState {
public:
    void Start(Character& character) override;
    void Update(Character& character) override;
    void End(Character& character) override;
};
