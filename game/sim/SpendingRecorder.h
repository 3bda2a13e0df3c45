#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"

class CharacterData;

namespace engine {
class Clock;
}  // namespace engine

// What the player spent around one level, as the game announces it: the upgrades bought on the map
// before it (a purchase raises CharacterData::OnDataUpdated; the type whose level rose is the one
// bought) and the powers used during it.
class SpendingRecorder : public engine::Object {
public:
    SpendingRecorder(const engine::Clock& clock, std::vector<CharacterData*> roster);
    ~SpendingRecorder() override;
    SpendingRecorder(const SpendingRecorder&) = delete;
    SpendingRecorder& operator=(const SpendingRecorder&) = delete;

    // Adds "upgrades" and "powers" to the level's document.
    void AddTo(nlohmann::ordered_json& level);

private:
    void OnUpgrade();

    const engine::Clock& clock;
    std::vector<CharacterData*> roster;
    std::vector<int> levels;  // per roster type, its level when last heard of
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::array();
    nlohmann::ordered_json powers = nlohmann::ordered_json::array();
};
