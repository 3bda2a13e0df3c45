#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

// Where an element's own frame sits on its canvas: rect = origin + scale * local, in reference pixels.
// Keeping the unscaled local rect lets children anchor to the parent's authored size while the
// accumulated scale shrinks the whole subtree around each pivot.
struct UiPlacement {
    glm::vec2 origin{0.0f};  // the pivot, on the canvas
    glm::vec2 scale{1.0f};   // product of the local scales down to this element
    UiRect local;            // the unscaled rect, relative to the pivot

    UiRect Rect() const {
        const glm::vec2 a = origin + scale * local.min;
        const glm::vec2 b = origin + scale * local.max;
        return {glm::min(a, b), glm::max(a, b)};  // a negative scale mirrors, it must not invert the rect
    }
};

}  // namespace engine
