#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class MapCanvas;

namespace engine {
class Scene;
}  // namespace engine

// What a player who spends everything on units does on the map before a level: opens the upgrade
// panel, buys the cheapest upgrade the wallet covers until none is left, closes the panel, and only
// then plays. Once per visit of the map. A card scrolled out of sight is not bought: the finger only
// buys what it sees.
class UpgradeShopper {
public:
    explicit UpgradeShopper(bool enabled) : enabled(enabled) {}

    // The button to tap next on this map, or null when shopping is over (or off) and play may go on.
    engine::Button* Next(engine::Scene& scene, const MapCanvas& map);

private:
    bool enabled;
    // The map showing now has had its visit to the panel.
    bool visited = false;
};
