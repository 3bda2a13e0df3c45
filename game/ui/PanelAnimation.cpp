/*
 * Scales a panel in and out with one replaceable tween: Open and Close each kill the tween held in
 * scaling before starting their own, and the object is hidden only when a close runs to its end.
 */
#include "game/ui/PanelAnimation.h"

#include <utility>

#include "engine/tween/Tweens.h"

engine::SceneObject& PanelAnimation::Panel() {
    if (!panel) panel = engine::Ref<engine::SceneObject>(object());
    return *panel;
}

void PanelAnimation::Open() {
    object().SetActive(true);
    engine::Transform& scaled = Panel().transform();
    scaling.Kill();
    scaled.SetLocalScale(openScale);
    scaling = engine::Tweens::ScaleTo(scaled, glm::vec3(1.0f), openTime).SetEase(openEase);
}

void PanelAnimation::Close() {
    Close(nullptr);
}

void PanelAnimation::Close(std::function<void()> action) {
    // A panel never opened scales its own object, as Open would have chosen.
    engine::Transform& scaled = Panel().transform();
    scaling.Kill();
    engine::Ref<engine::SceneObject> self(object());
    scaling = engine::Tweens::ScaleTo(scaled, closeScale, closeTime)
                  .SetEase(closeEase)
                  .OnComplete([self, action = std::move(action)] {
                      if (action) action();
                      // Looked up after action has run, since action may itself have destroyed the
                      // object.
                      if (engine::SceneObject* shown = self.Get()) shown->SetActive(false);
                  });
}
