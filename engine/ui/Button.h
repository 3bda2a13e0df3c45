#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class ScrollView;

// A clickable UI element; its graphic is an Image on the same object, tinted by CurrentState() in
// the client. A click fires on release when the press began on the button, the release point is
// still inside its screen rect, and the button was interactable at press and at release.
// Inside a scroll view, a press that moves past a small threshold becomes a drag of the scroll view
// and no longer clicks, so lists of buttons still scroll.
class Button final : public Component, public PointerHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    // How the client tints the button's image while it is pressed or cannot be pressed.
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.62f, 0.62f, 0.62f, 0.8f};

    using ListenerId = std::uint64_t;

    // The id lets one listener go again while the others stay.
    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    // Runs the listeners now, whatever the pointer or interactable say (authored and scripted clicks).
    void Click();

    // interactable, active and enabled, and not locked by an enclosing PanelOpacity.
    bool IsInteractable() const;
    State CurrentState() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    // How far, in reference pixels, a press may travel before a scroll view takes it over.
    static constexpr float kDragThreshold = 24.0f;

protected:
    void OnDisable() override;

private:
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    bool StartsScrollDrag(const PointerEvent& event) const;
    void ResetPress();

    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners;
    ListenerId lastListenerId = 0;
    Ref<ScrollView> enclosingScroll;
    bool pressed = false;
    bool pointerInside = false;
    bool forwardingToScroll = false;
};

}  // namespace engine
