#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Root of a UI tree. Its rect is the reference canvas, [0, referenceResolution] in reference pixels;
// a RectTransform on the canvas object itself is ignored.
//
// Screen space: the whole reference canvas is scaled uniformly to fit the screen
// (scale = min(w / ref.x, h / ref.y)) and centred; the rest of the screen is letterbox that holds no
// UI. The canvas object's transform is ignored.
//
// World space: the reference canvas is centred on the object's origin in its local x-y plane, at
// worldPixelsPerUnit reference pixels per local unit, then placed by the object's full transform.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    float worldPixelsPerUnit = 100.0f;

    UiRect ReferenceRect() const { return {glm::vec2(0.0f), referenceResolution}; }

    // Screen pixels per reference pixel; 1 for world-space canvases.
    float ScaleFactor() const;
    // Screen position of the reference canvas's bottom-left corner.
    glm::vec2 ScreenOffset() const;
    glm::vec2 ReferenceToScreen(glm::vec2 reference) const;
    UiRect ReferenceToScreen(const UiRect& reference) const;
    glm::vec2 ScreenToReference(glm::vec2 screen) const;

    glm::mat4 ReferenceToWorldMatrix() const;
    glm::vec3 ReferenceToWorld(glm::vec2 reference) const;

    // Scale that fits the reference inside the screen; 0 when either is empty.
    static float FitScale(glm::vec2 screen, glm::vec2 reference);
};

}  // namespace engine
