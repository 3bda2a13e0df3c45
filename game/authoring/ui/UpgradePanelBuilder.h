#pragma once

#include <vector>

namespace engine {
class Scene;
}  // namespace engine

class CharacterData;
class UpgradePanel;

// The upgrade panel: a popup over the map with the wallet, a scrolling list of one card per unit type
// (portrait, name, progress bar, next level's health and damage, the price on its buy button, the
// lock) and a close button. Hidden at rest; `cards` are the unit types in the order shown.
class UpgradePanelBuilder {
public:
    static UpgradePanel& Build(engine::Scene& scene, const std::vector<CharacterData*>& cards);
};
