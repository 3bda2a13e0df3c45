#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A picture (or a plain colour when sprite is empty) filling its RectTransform; the client draws it.
class Image final : public Component {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    // A pie slice: angles in degrees counter-clockwise from screen +x, sweep negative when clockwise.
    struct RadialFill {
        float startDegrees = 0.0f;
        float sweepDegrees = 0.0f;
    };

    // How the client cuts and lights the image, in reference pixels; 0 leaves a part out.
    struct Shape {
        float cornerRadius = -1.0f;  // negative: the picture's own roundness
        float shadow = 0.0f;         // a soft drop shadow this wide, falling below the image
        float topBand = 0.0f;        // a lighter band this tall across the top
        // A darker lip this tall along the bottom, part of the rect: the face sits on it, and a
        // pressed button's face sinks onto it.
        float bottomEdge = 0.0f;
    };

    glm::vec4 color{1.0f};
    std::string sprite;  // picture id
    Shape shape;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    bool raycastTarget = true;
    bool preserveAspect = false;

    // fillAmount clamped to 0..1 (an overshooting tween must not draw past the rect).
    float ClampedFill() const;
    // The part of rect a Horizontal or Vertical fill shows; the whole rect for the other methods.
    UiRect FilledRect(const UiRect& rect) const;
    RadialFill Radial() const;

    // The largest rect of the given width/height ratio centred in rect (for preserveAspect).
    static UiRect FitAspect(const UiRect& rect, float aspect);
};

}  // namespace engine
