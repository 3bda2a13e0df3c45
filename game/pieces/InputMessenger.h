#pragma once

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

// The input relay on each block: turns the pointer calls on the block's collider into three events,
// so that the piece holding the block acts on a press, drag or release of any of its blocks. It does
// no filtering of its own.
class InputMessenger : public engine::Component, public engine::PointerHandler {
public:
    // The pointer's screen position and the relay's own world position.
    engine::Event<glm::vec3, glm::vec3> OnMouseClick;
    // The relay's own world position; every frame while the pointer that pressed here is held.
    engine::Event<glm::vec3> OnMouseMove;
    // The pointer's screen position.
    engine::Event<glm::vec3> OnMouseRelease;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
};
