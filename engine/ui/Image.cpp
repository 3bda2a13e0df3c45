/*
 * Computes the geometry of partial fills and of aspect-preserving pictures; straight and radial
 * fills both take their amount from ClampedFill.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

float Image::ClampedFill() const {
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

UiRect Image::FilledRect(const UiRect& rect) const {
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    if (!horizontal && fillMethod != FillMethod::Vertical) return rect;
    const int axis = horizontal ? 0 : 1;
    const float shown = rect.Size()[axis] * ClampedFill();
    UiRect filled = rect;
    // The edge at the origin stays put and the opposite one moves: 0.25 of a width from 0 to 200
    // shows 0 to 50, or 150 to 200 with origin 1.
    if (fillOrigin == 1) {
        filled.min[axis] = rect.max[axis] - shown;
    } else {
        filled.max[axis] = rect.min[axis] + shown;
    }
    return filled;
}

Image::RadialFill Image::Radial() const {
    constexpr float originDegrees[] = {270.0f, 0.0f, 90.0f, 180.0f};
    const float start = originDegrees[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * ClampedFill();
    return {start, fillClockwise ? -sweep : sweep};
}

UiRect Image::FitAspect(const UiRect& rect, float aspect) {
    const glm::vec2 size = rect.Size();
    if (aspect <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return rect;
    // The limiting side is kept and the other shrinks: a 200 by 100 rect at aspect 1 becomes 100
    // by 100.
    const glm::vec2 fitted =
        size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
    const glm::vec2 centre = rect.Center();
    return {centre - fitted * 0.5f, centre + fitted * 0.5f};
}

}  // namespace engine
