#pragma once

#include <string>
#include <vector>

#include "engine/scene/Template.h"

class CharacterData;

// Which unit type a new block's first unit is, per stage of the player's progress.
class CharacterProbabilityContainer {
public:
    struct Container {
        int level = 0;  // 0-based level index from which the matching roster type counts
        std::vector<const engine::Template*> characters;
        std::vector<int> probabilities;  // cumulative inclusive bounds on 0..100
        std::vector<int> adjuster;       // offsets for the adjusted draw

        const engine::Template* GetPlacementType(int number) const;
        const engine::Template* GetPlacementType(int number, bool adjusted) const;
    };

    std::string name;  // for validation messages
    std::vector<CharacterData*> allCharacters;
    std::vector<Container> container;

    std::vector<const engine::Template*> AllCharacters() const;
    const engine::Template* GetCharacterIndex(int random, int playerID) const;
    const engine::Template* GetClampedCharacter(int random, int playerID) const;

private:
    // Available unit types minus one: -1 when none is.
    int GetUnlockedCharacterCount() const;
    // What a draw yields when no type is available.
    const engine::Template* FirstRosterType() const;
};
