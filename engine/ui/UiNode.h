#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRect.h"

namespace engine {

class SceneObject;
class Canvas;
class RectTransform;

// Everything the renderer and the picker need about one element, resolved from the canvas down.
// Rects are in the canvas's reference pixels; a screen-space canvas converts them to the screen.
struct UiNode {
    const SceneObject* object = nullptr;
    const Canvas* canvas = nullptr;
    // Null for the canvas root and for plain grouping objects, which pass their parent's rect on.
    const RectTransform* rectTransform = nullptr;
    UiPlacement placement;
    UiRect rect;
    UiRect clip;  // the part of the canvas this element may draw in and take the pointer in
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipsChildren = false;  // a scroll view's viewport
    bool hasRect = false;        // has its own rect (a RectTransform, or the canvas root)

    UiRect ScreenRect() const;
    // Inside both the rect and the clip; false for elements of world-space canvases.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    bool ContainsReferencePoint(glm::vec2 referencePoint) const;
};

}  // namespace engine
