/*
 * Adds the outcome to the level object the caller has already begun, and separately dumps the
 * store as one flat JSON object, which stays an empty object when there are no entries.
 */
#include "game/sim/LevelResultReport.h"

#include "engine/prefs/Prefs.h"
#include "game/level/GridManager.h"
#include "game/units/Character.h"

void LevelResultReport::Describe(const GridManager& grid, Times times, nlohmann::ordered_json& level) {
    int survivors[2] = {0, 0};
    for (const auto& unit : grid.FinalCharacterList) {
        // The id doubles as the index into survivors, so the test also keeps other ids from
        // writing outside the array.
        if (unit && (unit->id == 0 || unit->id == 1)) ++survivors[unit->id];
    }
    level["result"] = grid.CheckLevelComplete() ? "won" : "failed";
    level["survivors"] = {{"player", survivors[0]}, {"opponent", survivors[1]}};
    level["defeatReward"] = grid.finalFightDefeatReward;
    level["battleStart"] = times.battleStart;
    level["end"] = times.end;
}

nlohmann::ordered_json LevelResultReport::PrefsDocument(const engine::Prefs& prefs) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : prefs.Entries()) json[key] = value;
    return json;
}
