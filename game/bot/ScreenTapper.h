#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/bot/PowerUser.h"
#include "game/bot/UpgradeShopper.h"

class CharacterUnlockUI;

namespace engine {
class Scene;
}  // namespace engine

// Where a player taps between and after the turns: the unlock popup's continue, a power's claim
// button, the fail screen's continue or retry, the win panel's next button, the upgrade panel's cards
// and close button, the map's play button; and on the player's turn a power's button. Each button is reached
// through its screen's controller and tapped only where the pointer really gets to it: interactable,
// at a real size, and the topmost thing under the finger.
class ScreenTapper {
public:
    struct Policy {
        // On the fail screen, buy the continue whenever its button is live (the wallet covers it).
        bool buyContinues = false;
        // Tap a button as soon as it is live, rather than after the screen has counted its coins.
        bool hurry = false;
        // On the map, buy the cheapest affordable upgrades before playing.
        bool buyUpgrades = false;
        // On the player's turn, use a power now and then (PowerUser says when).
        bool usePowers = false;
    };

    explicit ScreenTapper(Policy policy)
        : policy(policy), shopper(policy.buyUpgrades), powers(policy.usePowers) {}

    // The screen point to tap in the coming frame, if a button is ready for it.
    std::optional<glm::vec2> Choose(engine::Scene& scene);

    // The button's screen rect when the pointer reaches it there.
    static std::optional<engine::UiRect> Reachable(engine::Scene& scene, engine::Button& button);

private:
    struct Candidate {
        engine::Button* button = nullptr;
        // Waits for the button to stand still at its size first (popups and the map grow it in).
        bool settle = true;
        // The screen still counts its coins; a patient player watches them first.
        bool counting = false;
    };

    // The button's screen rect when it takes taps and is big enough to aim at, covered or not.
    static std::optional<engine::UiRect> Placed(const engine::Button& button);
    // Nothing over the button's centre takes the tap first.
    static bool Uncovered(engine::Scene& scene, const engine::Button& button, const engine::UiRect& screen);
    void Forget();
    Candidate Find(engine::Scene& scene);
    Candidate FromResultScreens() const;
    Candidate FromMap(engine::Scene& scene);
    Candidate FromUnlockPopup(engine::Scene& scene);
    static Candidate FromPowerUnlock();

    Policy policy;
    UpgradeShopper shopper;
    PowerUser powers;
    // The unlock popup, found once it exists.
    engine::Ref<CharacterUnlockUI> unlockPopup;
    int framesUntilLookup = 0;
    // The button last looked at and where it stood, to see it stand still.
    engine::Ref<engine::Button> watched;
    engine::UiRect watchedRect;
    // Not tapped again until it has gone away (one press per showing), unless the tap did not take.
    engine::Ref<engine::Button> tapped;
    int framesUntilRetap = 0;
};
