#pragma once

#include "game/units/ICharacterState.h"

// Looks for a new enemy on entry and leaves at once: chasing it, or idle when none is left.
class NoTargetState : public ICharacterState {
public:
    void Start(Character& character) override;
    void Update(Character& character) override;
    void End(Character& character) override;
};
