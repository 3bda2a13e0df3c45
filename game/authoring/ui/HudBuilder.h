#pragma once

namespace engine {
class Scene;
}  // namespace engine

class UIManager;

// The in-level HUD on its own canvas: a top bar (wallet, level badge, trophies), the duel bar and
// the moves counter under it, the settings button in the corner under that, the turn banners in the side colours between the castle and the board,
// the wait banner above the tray, the final-battle banner parked above the screen, the level clock
// and its warning, the out-of-space overlay, the feature strip and the hardness styling. Fills every
// widget reference of the UIManager it makes; a missing one stops the build with its name.
class HudBuilder {
public:
    static UIManager& Build(engine::Scene& scene);
};
