/*
 * Each pointer call raises one event at once, with the pointer's screen position widened to a vec3
 * of z 0 and the relay's own position read at that moment.
 */
#include "game/pieces/InputMessenger.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

namespace {

glm::vec3 ScreenPoint(const engine::PointerEvent& event) {
    return {event.position, 0.0f};
}

}  // namespace

void InputMessenger::OnPointerDown(const engine::PointerEvent& event) {
    engine::Log::Info("clicked");
    OnMouseClick.Raise(ScreenPoint(event), transform().Position());
}

void InputMessenger::OnPointerDrag(const engine::PointerEvent&) {
    OnMouseMove.Raise(transform().Position());
}

void InputMessenger::OnPointerUp(const engine::PointerEvent& event) {
    OnMouseRelease.Raise(ScreenPoint(event));
}
