#pragma once

#include <vector>

#include "game/content/PowerDef.h"

namespace engine {
class Scene;
}  // namespace engine

class PowerEffects;
class UIManager;

// The power-up buttons in the HUD's power row, one per authored power, each bound to its effect; the
// info panel they share, over the sky so that the board stays in view; and each power's unlock
// panel over the dimmed world. Fills the UIManager's list of buttons; a button missing a widget
// stops the build with its name.
class PowerBuilder {
public:
    static void Build(engine::Scene& scene, UIManager& ui, const std::vector<PowerDef>& powers,
                      PowerEffects& effects);
};
