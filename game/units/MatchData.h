#pragma once

#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "game/core/GenericSingletonClass.h"
#include "game/units/CharacterData.h"

// The generated opponent of the matchmaking screen: its own copies of the roster, whose levels are
// set from the player's stored levels and recent results when the screen presents a match.
class MatchData : public GenericSingletonClass<MatchData> {
public:
    std::vector<std::unique_ptr<CharacterData>> matchaOpponentData;  // in roster order

    // Re-reads the player's stored levels, then balances the copies against them.
    void LoadOpponentData();
    void AutoBalance();
    // Each copy takes the level of the roster entry at its position.
    void SameLevel();
    // The opponent's copy of unit type `id`, or null.
    CharacterData* GetAIData(int id);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void CopyRoster();
    void Raise(std::size_t k);
    void Lower(std::size_t k);
    void OnLevelStarting();

    engine::EventToken levelStarting;
    // Set by the first balance; from then on the copies change only when the screen asks.
    bool balanced = false;
};
