#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A text label laid out in its RectTransform; the client shapes and draws it. Its height on screen is
// fontSize * UiNode::placement.scale.y * Canvas::ScaleFactor().
class Text final : public Component {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 48.0f;  // reference pixels
    glm::vec4 color{1.0f};
    Align alignment = Align::Center;
    bool bold = false;
    // A dark rim and a short drop shadow keep display text legible over the world; reference pixels,
    // 0 leaves them out.
    float outline = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    bool raycastTarget = false;
};

}  // namespace engine
