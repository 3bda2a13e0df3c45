#pragma once

#include <glm/glm.hpp>

namespace engine {

class Scene;
class PointerHandler;

// The topmost screen-UI element under a screen point that takes the pointer, or nullptr.
PointerHandler* PickUi(Scene& scene, glm::vec2 screenPoint);

}  // namespace engine
