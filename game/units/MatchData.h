#pragma once

#include <memory>
#include <vector>

#include "game/core/GenericSingletonClass.h"
#include "game/units/CharacterData.h"

// The generated opponent of the matchmaking screen. It keeps the opponent's own copies of the
// roster; balancing their levels before a match comes with the matchmaking work.
class MatchData : public GenericSingletonClass<MatchData> {
public:
    std::vector<std::unique_ptr<CharacterData>> matchaOpponentData;  // in roster order

    // The opponent's copy of unit type `id`, or null.
    CharacterData* GetAIData(int id);

protected:
    void Start() override;

private:
    void CopyRoster();
};
