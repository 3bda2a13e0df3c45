#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}  // namespace engine

// The width and height that screen motions measure in: the reference canvas the element sits on, so
// a banner slides out of view at every window size.
class CanvasSize {
public:
    static glm::vec2 Of(const engine::SceneObject& element);
};
