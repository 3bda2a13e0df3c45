#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

// Makes every press of the button on its object a short squash-and-rebound, blocks the button while
// it plays, and only then fires the button's real action, completeAction. Buttons that carry it keep
// their action here, not among the button's own listeners.
class ButtonAnimation : public engine::Component {
public:
    // How long a punch lasts; a press fires completeAction PunchTime + delay after it.
    static constexpr float kPunchTime = 0.1f;

    float delay = 0.1f;  // between the end of the squash and the action
    engine::Ref<engine::Button> b;
    std::function<void()> completeAction;

    void StartClick();
    // Waits, gives the button back to the player, then acts.
    engine::Routine OncompleteAction(float wait, std::function<void()> action);

protected:
    void Awake() override;
    // Hidden mid-press: the press is dropped, and the button must not stay blocked when shown again.
    void OnDisable() override;

private:
    void SetInteractable(bool value);

    engine::Tween punch;
};
