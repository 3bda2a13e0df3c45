#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Where a UI element sits inside its parent rect (the nearest ancestor RectTransform, or the canvas).
// Anchors are fractions of the parent rect; anchoredPosition is the pivot's offset from the point
// the pivot picks inside the anchor rect, in reference-canvas pixels; the size is sizeDelta plus the
// stretch (anchorMax - anchorMin) of the parent size. The object's Transform contributes only its
// local scale (x, y), applied around the pivot and inherited by the children; its position and
// rotation are not used by screen layout.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
