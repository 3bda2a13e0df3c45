/*
 * Works out one tap per call from what the map shows at that moment: the map's upgrade button
 * leads to the panel, the cards to purchases, the close button back to the map. What it remembers
 * between calls is `visited`, set while the panel is open and cleared once the map's own panel is
 * no longer active.
 */
#include "game/bot/UpgradeShopper.h"

#include "engine/scene/SceneObject.h"
#include "game/bot/ScreenTapper.h"
#include "game/ui/CharacterCard.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/UpgradePanel.h"
#include "game/units/CharacterData.h"

namespace {

// The card whose next level costs least among those the wallet and the lock let be bought.
engine::Button* CheapestAffordable(engine::Scene& scene, const UpgradePanel& panel) {
    engine::Button* cheapest = nullptr;
    int lowest = 0;
    for (const auto& ref : panel.characterUpradeCards) {
        const CharacterCard* card = ref.Get();
        if (!card || !card->data || !card->CanBuy()) continue;
        engine::Button* button = card->upgradeButton.Get();
        if (!button || !ScreenTapper::Reachable(scene, *button)) continue;
        const auto& table = card->data->upgradeData;
        const auto next = static_cast<std::size_t>(card->data->level);
        // The level doubles as the index of the next row: at level 2 the price is table[2], and a
        // level equal to the table's size has no next row.
        if (next >= table.size()) continue;
        // The strict comparison keeps the earlier card when two cost the same.
        if (!cheapest || table[next].upgradeCost < lowest) {
            cheapest = button;
            lowest = table[next].upgradeCost;
        }
    }
    return cheapest;
}

}  // namespace

engine::Button* UpgradeShopper::Next(engine::Scene& scene, const MapCanvas& map) {
    const engine::SceneObject* shown = map.Panel();
    if (!shown || !shown->ActiveInHierarchy()) {
        visited = false;
        return nullptr;
    }
    const UpgradePanel* panel = map.upgradePanel.Get();
    if (!enabled || !panel) return nullptr;
    if (panel->IsOpen()) {
        visited = true;
        if (engine::Button* buy = CheapestAffordable(scene, *panel)) return buy;
        return panel->closeButton.Get();
    }
    return visited ? nullptr : map.upgradeButton.Get();
}
