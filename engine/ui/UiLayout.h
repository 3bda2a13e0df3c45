#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class SceneObject;
class RectTransform;

// UI layout, recomputed from the components on every call: nothing is cached, so nothing goes stale.
// Resolving one element walks up to its canvas (linear in depth); CollectDrawList resolves a whole
// canvas in one linear pass.
class UiLayout {
public:
    // The frame of a canvas (or any root) of this size, pivot at its bottom-left corner.
    static UiPlacement Root(glm::vec2 size);
    // Pure layout step: the child's frame inside its parent's, given the child's local scale.
    static UiPlacement Place(const UiPlacement& parent, const RectTransform& rect, glm::vec2 localScale);

    static UiNode RootNode(const Canvas& canvas);
    static UiNode ChildNode(const UiNode& parent, const SceneObject& child);
    // The element as laid out now; empty when the object is under no canvas.
    static std::optional<UiNode> Resolve(const SceneObject& object);
    // Screen pixels; an empty rect at the origin when the element is under no canvas.
    static UiRect ScreenRect(const RectTransform& rect);
    // The anchoredPosition that puts the element's pivot on a screen point (unchanged if it cannot).
    static glm::vec2 AnchoredPositionAt(const RectTransform& rect, glm::vec2 screenPoint);

    // Replaces out with every active element of the canvas in draw order (parents before children,
    // earlier siblings first). Nested canvases are left out: each draws as a root of its own.
    static void CollectDrawList(const Canvas& canvas, std::vector<UiNode>& out);
    // A child that carries its own canvas starts a separate tree.
    static bool StartsCanvas(const SceneObject& object);

private:
    static glm::vec2 AnchorReference(const UiRect& parentLocal, const RectTransform& rect);
    static void ApplyOwnComponents(UiNode& node, const SceneObject& object);
    static void CollectSubtree(const UiNode& node, std::vector<UiNode>& out);
};

}  // namespace engine
