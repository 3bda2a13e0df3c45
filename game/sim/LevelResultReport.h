#pragma once

#include <nlohmann/json.hpp>

class GridManager;

namespace engine {
class Prefs;
}  // namespace engine

// How a level ended, as the runner records it once the result screen has been called: the result,
// each side's survivors, the coins for defeated enemies, when the battle began and the level ended
// (simulated seconds since the level's Init), and the whole store after the level's teardown.
class LevelResultReport {
public:
    struct Times {
        double battleStart;
        double end;
    };

    static void Describe(const GridManager& grid, Times times, nlohmann::ordered_json& level);
    // Every key of the store with its value.
    static nlohmann::ordered_json PrefsDocument(const engine::Prefs& prefs);
};
