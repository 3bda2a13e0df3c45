#pragma once

#include "game/units/ICharacterState.h"

// Health is gone: the unit stops and dies.
class DeathState : public ICharacterState {
public:
    void Start(Character& character) override;
    void Update(Character& character) override;
    void End(Character& character) override;
};
