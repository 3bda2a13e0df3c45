/*
 * Converts between reference pixels, screen pixels and world positions. FitScale gives the uniform
 * scale, ScreenOffset the margin left after scaling, and the screen conversions in both directions
 * combine the two. World-space canvases get scale 1 and no offset there, and are placed by
 * ReferenceToWorldMatrix instead.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"

namespace engine {

float Canvas::FitScale(glm::vec2 screen, glm::vec2 reference) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 0.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    return FitScale(glm::vec2(scene().ScreenSize()), referenceResolution);
}

glm::vec2 Canvas::ScreenOffset() const {
    if (renderMode == RenderMode::WorldSpace) return glm::vec2(0.0f);
    // A 1080 by 2400 screen with a 1080 by 1920 reference has scale 1, leaving (0, 480) spare and
    // so an offset of (0, 240).
    return (glm::vec2(scene().ScreenSize()) - referenceResolution * ScaleFactor()) * 0.5f;
}

glm::vec2 Canvas::ReferenceToScreen(glm::vec2 reference) const {
    return ScreenOffset() + reference * ScaleFactor();
}

UiRect Canvas::ReferenceToScreen(const UiRect& reference) const {
    return {ReferenceToScreen(reference.min), ReferenceToScreen(reference.max)};
}

glm::vec2 Canvas::ScreenToReference(glm::vec2 screen) const {
    const float scale = ScaleFactor();
    // A minimised window has no canvas to hit; map everything to the origin rather than dividing by 0.
    if (scale <= 0.0f) return glm::vec2(0.0f);
    return (screen - ScreenOffset()) / scale;
}

glm::mat4 Canvas::ReferenceToWorldMatrix() const {
    const float unitsPerPixel = worldPixelsPerUnit > 0.0f ? 1.0f / worldPixelsPerUnit : 0.0f;
    glm::mat4 local = glm::scale(glm::mat4(1.0f), glm::vec3(unitsPerPixel, unitsPerPixel, 1.0f));
    // glm applies the last call to a point first, so centring happens in pixels before scaling: at
    // 100 pixels per unit, corner (0, 0) of a 1080 by 1920 canvas lands at (-5.4, -9.6).
    local = glm::translate(local, glm::vec3(-referenceResolution * 0.5f, 0.0f));
    return transform().LocalToWorldMatrix() * local;
}

glm::vec3 Canvas::ReferenceToWorld(glm::vec2 reference) const {
    return glm::vec3(ReferenceToWorldMatrix() * glm::vec4(reference, 0.0f, 1.0f));
}

}  // namespace engine
