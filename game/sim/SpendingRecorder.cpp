/*
 * Notes what is spent on unit upgrades and powers between two calls of AddTo. Powers arrive as
 * events with their price, while upgrades are worked out in OnUpgrade by comparing each type's
 * level with the one last seen. AddTo then hands both lists to a level's document and starts them
 * anew.
 */
#include "game/sim/SpendingRecorder.h"

#include "engine/time/Clock.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/sim/EventTimeline.h"
#include "game/ui/PowerUI.h"
#include "game/units/CharacterData.h"

// The roster parameter has been moved from when the body runs, so the loop reads the member
// through this->roster.
SpendingRecorder::SpendingRecorder(const engine::Clock& clock, std::vector<CharacterData*> roster)
    : clock(clock), roster(std::move(roster)) {
    // From the store: a type's asset may still hold the level of an earlier run until the game reloads it.
    for (const CharacterData* type : this->roster)
        levels.push_back(PlayerPrefs::GetInt(PrefKeys::UnitLevel(type->c_name), 1));
    CharacterData::OnDataUpdated.Subscribe(*this, [this] { OnUpgrade(); });
    PowerUI::OnPowerUsed.Subscribe(*this, [this](const PowerUI& power, bool byCoins, int price) {
        powers.push_back({{"name", power.powerName},
                          {"paidBy", byCoins ? "coins" : "count"},
                          {"price", price},
                          {"t", EventTimeline::Seconds(this->clock.Time())}});
    });
}

SpendingRecorder::~SpendingRecorder() = default;

void SpendingRecorder::OnUpgrade() {
    // The event does not say which type changed, so the whole roster is compared.
    for (std::size_t i = 0; i < roster.size(); ++i) {
        const CharacterData& type = *roster[i];
        // A jump is split into single steps: from a known 2 to a level of 4 it adds entries for 3
        // and 4, priced by upgradeData[2] and upgradeData[3].
        for (int level = levels[i] + 1; level <= type.level; ++level) {
            // The entry of level L prices the step from L - 1 to L.
            const auto entry = static_cast<std::size_t>(level - 1);
            const int price = entry < type.upgradeData.size() ? type.upgradeData[entry].upgradeCost : 0;
            upgrades.push_back({{"type", type.c_name},
                                {"level", level},
                                {"price", price},
                                {"t", EventTimeline::Seconds(clock.Time())}});
        }
        levels[i] = type.level;
    }
}

void SpendingRecorder::AddTo(nlohmann::ordered_json& level) {
    level["upgrades"] = std::move(upgrades);
    level["powers"] = std::move(powers);
    // A moved-from JSON value is null, so new arrays are set; a later level without spending then
    // reports empty lists.
    upgrades = nlohmann::ordered_json::array();
    powers = nlohmann::ordered_json::array();
}
