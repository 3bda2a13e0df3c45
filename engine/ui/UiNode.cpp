/*
 * Answers where a resolved element lies on the screen and whether a point hits it.
 */
#include "engine/ui/UiNode.h"

#include "engine/ui/Canvas.h"

namespace engine {

UiRect UiNode::ScreenRect() const {
    return canvas ? canvas->ReferenceToScreen(rect) : UiRect{};
}

bool UiNode::ContainsScreenPoint(glm::vec2 screenPoint) const {
    // Refuses before converting, so ScreenToReference runs only on a screen-space canvas with a
    // positive scale.
    if (!canvas || canvas->renderMode != Canvas::RenderMode::ScreenSpace || canvas->ScaleFactor() <= 0.0f)
        return false;
    return ContainsReferencePoint(canvas->ScreenToReference(screenPoint));
}

bool UiNode::ContainsReferencePoint(glm::vec2 referencePoint) const {
    return hasRect && rect.Contains(referencePoint) && clip.Contains(referencePoint);
}

}  // namespace engine
