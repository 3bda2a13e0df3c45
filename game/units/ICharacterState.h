#pragma once

class Character;

// A final-battle behaviour of a unit; the unit calls Update every frame while it is current.
// States keep nothing: all memory lives in the unit. A state may replace itself (through
// Character::TransitionToState) in any of its calls, so after that call it touches no member of its
// own; having none makes that safe.
class ICharacterState {
public:
    virtual ~ICharacterState() = default;

    virtual void Start(Character& character) = 0;
    virtual void Update(Character& character) = 0;
    virtual void End(Character& character) = 0;
};
