#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A text label laid out in its RectTransform; the client shapes and draws it. Its height on screen is
// fontSize * UiNode::placement.scale.y * Canvas::ScaleFactor().
class Text : public Component {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 48.0f;  // reference pixels
    glm::vec4 color{1.0f};
    Align alignment = Align::Center;
    bool bold = false;
    bool raycastTarget = false;
};

}  // namespace engine
