#pragma once

class Character;

// A final-battle behaviour of a unit; the unit calls Update every frame while it is current.
class ICharacterState {
public:
    virtual ~ICharacterState() = default;

    virtual void Start(Character& character) = 0;
    virtual void Update(Character& character) = 0;
    virtual void End(Character& character) = 0;
};
