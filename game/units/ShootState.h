#pragma once

#include "game/units/ICharacterState.h"

// Stands and attacks the target with the unit kind's attack routine while it stays in range.
class ShootState : public ICharacterState {
public:
    void Start(Character& character) override;
    void Update(Character& character) override;
    void End(Character& character) override;
};
