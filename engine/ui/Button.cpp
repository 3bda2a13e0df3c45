/*
 * Turns a pointer's press, drag and release into either a click or a drag of the enclosing scroll
 * view. OnPointerDown records whether the press counts and which scroll view is around;
 * OnPointerDrag may hand the gesture over for good; OnPointerUp clicks or forwards, then clears
 * the press state they share.
 */
#include "engine/ui/Button.h"

#include <optional>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"

namespace engine {

Button::ListenerId Button::AddListener(std::function<void()> listener) {
    // Incremented before use, so ids start at 1 and are not reused after a removal.
    listeners.push_back({++lastListenerId, std::move(listener)});
    return lastListenerId;
}

void Button::RemoveListener(ListenerId id) {
    std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
}

void Button::RemoveAllListeners() {
    listeners.clear();
}

void Button::Click() {
    // A copy, so that a listener may add or remove listeners while the click runs.
    const std::vector<Listener> current = listeners;
    // A listener removed during the click still runs this time, and one added waits for the next
    // click.
    for (const auto& listener : current) listener.call();
}

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    const std::optional<UiNode> node = UiLayout::Resolve(object());
    // Without a layout node no panel can lock the button, so it counts as interactable.
    return !node || node->interactable;
}

Button::State Button::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return pressed && pointerInside ? State::Pressed : State::Normal;
}

bool Button::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const std::optional<UiNode> node = UiLayout::Resolve(object());
    return node && node->ContainsScreenPoint(screenPoint);
}

bool Button::StartsScrollDrag(const PointerEvent& event) const {
    const ScrollView* scroll = enclosingScroll.Get();
    if (!scroll || !scroll->IsActiveAndEnabled()) return false;
    const std::optional<UiNode> node = UiLayout::Resolve(object());
    // The threshold is scaled to screen pixels to match the event: at a scale factor of 0.5, 24
    // reference pixels become 12.
    const float screenThreshold = kDragThreshold * (node ? node->canvas->ScaleFactor() : 1.0f);
    return glm::length(event.position - event.pressPosition) > screenThreshold;
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed = IsInteractable();
    pointerInside = true;
    forwardingToScroll = false;
    // The search starts at the parent, so a scroll view on the button's own object is not picked.
    const SceneObject* parent = object().Parent();
    enclosingScroll = parent ? parent->GetComponentInParent<ScrollView>() : nullptr;
}

void Button::OnPointerDrag(const PointerEvent& event) {
    if (forwardingToScroll) {
        if (ScrollView* scroll = enclosingScroll.Get()) scroll->OnPointerDrag(event);
        return;
    }
    if (StartsScrollDrag(event)) {
        forwardingToScroll = true;
        // Cleared so the button stops showing as pressed.
        pressed = false;
        // The scroll view catches up with the whole way the pointer has come since the press.
        enclosingScroll->OnPointerDown({event.pressPosition, event.pressPosition, glm::vec2(0.0f)});
        enclosingScroll->OnPointerDrag(
            {event.position, event.pressPosition, event.position - event.pressPosition});
        return;
    }
    pointerInside = ContainsScreenPoint(event.position);
}

void Button::OnPointerUp(const PointerEvent& event) {
    if (forwardingToScroll) {
        if (ScrollView* scroll = enclosingScroll.Get()) scroll->OnPointerUp(event);
        ResetPress();
        return;
    }
    const bool clicked = pressed && IsInteractable() && ContainsScreenPoint(event.position);
    // Reset before clicking, so listeners already see the button released.
    ResetPress();
    if (clicked) Click();
}

void Button::OnDisable() {
    ResetPress();
}

void Button::ResetPress() {
    pressed = false;
    pointerInside = false;
    forwardingToScroll = false;
    enclosingScroll.Reset();
}

}  // namespace engine
