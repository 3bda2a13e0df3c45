/*
 * Turns a press into a short punch of the object's scale followed by a delayed action. Awake hooks
 * StartClick to the button; the punch blocks the button as it starts, and its end starts a routine
 * that waits, unblocks and acts. OnDisable restores the scale and the button when that chain is
 * cut short.
 */
#include "game/ui/ButtonAnimation.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/time/RoutineWait.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"

namespace {

constexpr float kPunch = -0.2f;
constexpr int kVibrato = 10;
constexpr float kElasticity = 1.0f;

}  // namespace

void ButtonAnimation::Awake() {
    if (!b) b = engine::Ref<engine::Button>(object().GetComponent<engine::Button>());
    if (engine::Button* button = b.Get()) {
        // The button may outlive this component.
        engine::Ref<ButtonAnimation> self(this);
        button->AddListener([self] {
            if (ButtonAnimation* animation = self.Get()) animation->StartClick();
        });
    }
}

void ButtonAnimation::StartClick() {
    if (!object().ActiveInHierarchy()) return;
    AudioManager::PlayNamed(SoundNames::Button);
    engine::Tweens::Kill(object());
    // An interrupted punch can leave the scale anywhere on its way, and the next one must start
    // from full size.
    transform().SetLocalScale(glm::vec3(1.0f));
    engine::Ref<ButtonAnimation> self(this);
    punch = engine::Tweens::PunchScale(transform(), glm::vec3(kPunch), kPunchTime, kVibrato, kElasticity)
                .OnStart([self] {
                    if (ButtonAnimation* animation = self.Get()) animation->SetInteractable(false);
                })
                .OnComplete([self] {
                    ButtonAnimation* animation = self.Get();
                    if (animation && animation->IsActiveAndEnabled())
                        animation->StartRoutine(
                            animation->OncompleteAction(animation->delay, animation->completeAction));
                });
}

// Both parameters are copies, so changing delay or completeAction during the wait does not alter
// this press.
engine::Routine ButtonAnimation::OncompleteAction(float wait, std::function<void()> action) {
    co_await engine::Wait(wait);
    // Unblocked before the action runs, so an action that blocks the button itself has the last
    // word.
    SetInteractable(true);
    if (action) action();
}

void ButtonAnimation::OnDisable() {
    punch.Kill();
    transform().SetLocalScale(glm::vec3(1.0f));
    SetInteractable(true);
}

void ButtonAnimation::SetInteractable(bool value) {
    if (engine::Button* button = b.Get()) button->interactable = value;
}
