#include "engine/input/Input.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiPicker.h"

namespace engine {

namespace {
// Room for the transitions a client can feed between two ticks without allocating.
constexpr std::size_t kPendingReserve = 8;
constexpr std::size_t kCapturerReserve = 4;

std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}
}  // namespace

Input::Input() {
    pending.reserve(kPendingReserve);
    capturers.reserve(kCapturerReserve);
}

void Input::SetPointer(glm::vec2 screenPixels, bool isHeld) {
    // Moves without a change of `held` only update the last queued state.
    if (!pending.empty() && pending.back().held == isHeld) {
        pending.back().position = screenPixels;
        return;
    }
    pending.push_back({screenPixels, isHeld});
}

void Input::PressKey(Key key) {
    if (KeyIndex(key) < kKeyCount) pendingKeys.set(KeyIndex(key));
}

bool Input::KeyWentDown(Key key) const {
    return KeyIndex(key) < kKeyCount && keysDown.test(KeyIndex(key));
}

Input::PointerSample Input::NextSample() {
    if (pending.empty()) return {position, held};
    const PointerSample next = pending.front();
    pending.erase(pending.begin());
    return next;
}

void Input::Dispatch(Scene& scene) {
    keysDown = pendingKeys;
    pendingKeys.reset();

    const PointerSample next = NextSample();
    wentDown = next.held && !held;
    wentUp = !next.held && held;
    // A press starts a new gesture: whatever the pointer did before it is no drag.
    delta = wentDown ? glm::vec2(0.0f) : next.position - position;
    position = next.position;
    held = next.held;

    if (wentDown) {
        pressPosition = position;
        Capture(scene);
        Send(&PointerHandler::OnPointerDown);
    } else if (held) {
        Send(&PointerHandler::OnPointerDrag);
    } else if (wentUp) {
        Send(&PointerHandler::OnPointerUp);
        capturers.clear();
    }
}

void Input::EndFrame() {
    wentDown = false;
    wentUp = false;
    keysDown.reset();
}

void Input::Capture(Scene& scene) {
    capturers.clear();
    if (PointerHandler* ui = PickUi(scene, position)) {
        // The UI's blocker is no component: the press stops at the UI and nobody captures it.
        if (auto* component = dynamic_cast<Component*>(ui)) capturers.emplace_back(component);
        return;
    }
    CaptureObjectUnderPointer(scene);
}

void Input::CaptureObjectUnderPointer(Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    if (!camera) return;
    RaycastHit hit;
    if (!scene.physics().Raycast(camera->ScreenPointToRay(position), camera->farClip, hit, raycastMask))
        return;
    for (const auto& component : hit.collider->object().Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(component.get())) {
            capturers.emplace_back(component.get());
        }
    }
}

void Input::Send(void (PointerHandler::*hook)(const PointerEvent&)) {
    const PointerEvent event{position, pressPosition, delta};
    for (const Ref<Component>& capturer : capturers) {
        if (auto* handler = dynamic_cast<PointerHandler*>(capturer.Get())) (handler->*hook)(event);
    }
}

}  // namespace engine
