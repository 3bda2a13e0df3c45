/*
 * Runs a popup from a delayed opening to its dismissal. Show checks the widgets and starts a
 * routine, which after its wait activates the root, grows the body, fills the labels and arms the
 * continue button. Hide disarms that button, shrinks the body and switches the root off at the
 * end.
 */
#include "game/ui/CharacterUnlockUI.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

}  // namespace

void CharacterUnlockUI::Show(const std::string& sprite, const std::string& name, const std::string& health,
                             const std::string& damage, std::function<void()> callback) {
    if (!parent || !panel || !continueButton) {
        // Nothing could ever dismiss it, and the merge waiting on it would hold the board for good.
        engine::Log::Error("The unlock popup \"{}\" lacks its root, body or continue button",
                           object().Name());
        // Here callback runs before Show returns, not on a later press, so a caller must be ready
        // for it at once.
        if (callback) callback();
        return;
    }
    AudioManager::PlayNamed(SoundNames::Unlock);
    StartRoutine(ShowRoutine(sprite, name, health, damage, std::move(callback)));
}

// The texts are taken by value because the routine outlives the call to Show, whose references may
// be gone after the wait.
engine::Routine CharacterUnlockUI::ShowRoutine(std::string sprite, std::string name, std::string health,
                                               std::string damage, std::function<void()> callback) {
    co_await engine::Wait(1.0f);
    if (auto* root = parent.Get()) root->SetActive(true);
    if (auto* body = panel.Get()) {
        // Set to zero in the same step that activates the root, so the body is not first seen at
        // full size.
        body->transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::ScaleTo(body->transform(), 1.0f, 0.15f);
    }
    if (auto* image = characterImage.Get()) image->sprite = sprite;
    SetText(healthText, health);
    SetText(damgageText, damage);
    SetText(nameText, name);
    if (auto* button = continueButton.Get()) {
        button->AddListener([this] { Hide(); });
        if (callback) button->AddListener(std::move(callback));
    }
}

void CharacterUnlockUI::Hide() {
    // Each opening adds its own listeners; any left here would run an earlier callback again on
    // the next popup's press.
    if (auto* button = continueButton.Get()) button->RemoveAllListeners();
    engine::Ref<engine::SceneObject> root = parent;
    if (auto* body = panel.Get()) {
        engine::Tweens::ScaleTo(body->transform(), 0.0f, 0.12f).OnComplete([root] {
            if (auto* r = root.Get()) r->SetActive(false);
        });
    } else if (auto* r = root.Get()) {
        r->SetActive(false);
    }
}

// Follows the root alone: the opening wait does not count as showing, while the 0.12 s shrink
// still does.
bool CharacterUnlockUI::IsShowing() const {
    const auto* root = parent.Get();
    return root && root->ActiveSelf();
}
