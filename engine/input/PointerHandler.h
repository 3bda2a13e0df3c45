#pragma once

#include <glm/glm.hpp>

namespace engine {

// Screen pixels, origin at the bottom left.
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
};

// Implemented by components that take the pointer: UI elements and the objects behind colliders.
// The handler that received the press gets the drags (every frame while held) and the release.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
};

}  // namespace engine
