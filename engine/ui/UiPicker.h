#pragma once

#include <glm/glm.hpp>

namespace engine {

class Scene;
class PointerHandler;

// The topmost screen-UI element under a screen point that takes the pointer, or nullptr.
// An element that only blocks (a raycast-target Image or Text with no handler on it or above it)
// yields UiBlocker(), so the press stops at the UI and reaches nothing behind it.
PointerHandler* PickUi(Scene& scene, glm::vec2 screenPoint);

// A handler that ignores every event; stateless, so one instance serves every scene.
PointerHandler& UiBlocker();

}  // namespace engine
