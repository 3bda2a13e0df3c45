#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class PowerUI;

namespace engine {
class Scene;
}  // namespace engine

// When the bot reaches for a power on its turn: at most one per turn, as soon as the power can act;
// a use left in its count is always spent, a use for coins only while the opponent's squads outweigh
// the player's on the board and the wallet keeps twice the price. Reads only the game's state, so the
// same seed makes the same choices.
class PowerUser {
public:
    explicit PowerUser(bool enabled) : enabled(enabled) {}

    // The power button to tap now, or null.
    engine::Button* Next(engine::Scene& scene);

private:
    PowerUI* Choose(engine::Scene& scene) const;

    bool enabled;
    // The turn has had its power (or its chance at one).
    bool usedThisTurn = false;
    engine::Ref<PowerUI> chosen;
    int framesLeft = 0;
};
