/*
 * Lays out UI elements from the canvas downwards, each node computed from its parent's node and
 * its own components. RootNode starts the chain and ChildNode extends it by one object. Resolve
 * recurses up to the nearest canvas and builds the chain on the way back, while CollectSubtree
 * builds it going down, so both reach an element through the same steps. AnchoredPositionAt runs
 * the step of Place backwards.
 */
#include "engine/ui/UiLayout.h"

#include "engine/scene/Scene.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine {

UiPlacement UiLayout::Root(glm::vec2 size) {
    return {glm::vec2(0.0f), glm::vec2(1.0f), UiRect{glm::vec2(0.0f), size}};
}

glm::vec2 UiLayout::AnchorReference(const UiRect& parentLocal, const RectTransform& rect) {
    const glm::vec2 parentSize = parentLocal.Size();
    const glm::vec2 anchorLow = parentLocal.min + rect.anchorMin * parentSize;
    const glm::vec2 anchorHigh = parentLocal.min + rect.anchorMax * parentSize;
    // Pivot 0 picks the low end of the anchor rect and 1 the high end: anchors 0.25 and 0.75 in a
    // parent from 0 to 200 with pivot 0.5 give 100.
    return glm::mix(anchorLow, anchorHigh, rect.pivot);
}

UiPlacement UiLayout::Place(const UiPlacement& parent, const RectTransform& rect, glm::vec2 localScale) {
    const glm::vec2 stretch = (rect.anchorMax - rect.anchorMin) * parent.local.Size();
    // A negative sizeDelta insets a stretched element: -20 in an 800 wide parent with anchors 0
    // and 1 gives 780. The floor of 0 keeps a larger inset from turning the rect inside out.
    const glm::vec2 size = glm::max(rect.sizeDelta + stretch, glm::vec2(0.0f));
    const glm::vec2 pivotInParent = AnchorReference(parent.local, rect) + rect.anchoredPosition;
    // The origin uses only the parent's scale; the element's own scale goes into its frame, so it
    // grows around its pivot.
    return {parent.origin + parent.scale * pivotInParent, parent.scale * localScale,
            UiRect{-rect.pivot * size, (glm::vec2(1.0f) - rect.pivot) * size}};
}

// Combines the panel with what the node already holds, so inherited values must be in place first.
// clipsChildren is set anew, or a node copied from its parent would pass the parent's clipping on.
void UiLayout::ApplyOwnComponents(UiNode& node, const SceneObject& object) {
    node.clipsChildren = object.GetComponent<ScrollView>() != nullptr;
    const auto* panel = object.GetComponent<PanelOpacity>();
    if (!panel || !panel->enabled()) return;
    node.alpha *= panel->alpha;
    node.blocksRaycasts = node.blocksRaycasts && panel->blocksRaycasts;
    node.interactable = node.interactable && panel->interactable;
}

UiNode UiLayout::RootNode(const Canvas& canvas) {
    UiNode node;
    node.object = &canvas.object();
    node.canvas = &canvas;
    node.placement = Root(canvas.referenceResolution);
    node.rect = node.placement.Rect();
    node.clip = node.rect;
    node.hasRect = true;
    ApplyOwnComponents(node, canvas.object());
    return node;
}

UiNode UiLayout::ChildNode(const UiNode& parent, const SceneObject& child) {
    UiNode node = parent;
    node.object = &child;
    // Clipping starts at the children; the scroll view's own node keeps the wider clip.
    node.clip = parent.clipsChildren ? parent.clip.Intersect(parent.rect) : parent.clip;
    node.rectTransform = child.GetComponent<RectTransform>();
    node.hasRect = node.rectTransform != nullptr;
    if (node.rectTransform) {
        node.placement =
            Place(parent.placement, *node.rectTransform, glm::vec2(child.transform().LocalScale()));
        node.rect = node.placement.Rect();
    }
    ApplyOwnComponents(node, child);
    return node;
}

std::optional<UiNode> UiLayout::Resolve(const SceneObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>()) return RootNode(*canvas);
    const SceneObject* parent = object.Parent();
    if (!parent) return std::nullopt;
    std::optional<UiNode> parentNode = Resolve(*parent);
    if (!parentNode) return std::nullopt;
    return ChildNode(*parentNode, object);
}

UiRect UiLayout::ScreenRect(const RectTransform& rect) {
    const std::optional<UiNode> node = Resolve(rect.object());
    return node ? node->ScreenRect() : UiRect{};
}

glm::vec2 UiLayout::AnchoredPositionAt(const RectTransform& rect, glm::vec2 screenPoint) {
    const SceneObject* parentObject = rect.object().Parent();
    const std::optional<UiNode> parent = parentObject ? Resolve(*parentObject) : std::nullopt;
    if (!parent || parent->canvas->ScaleFactor() <= 0.0f) return rect.anchoredPosition;
    const glm::vec2 scale = parent->placement.scale;
    if (scale.x == 0.0f || scale.y == 0.0f) return rect.anchoredPosition;
    const glm::vec2 target = parent->canvas->ScreenToReference(screenPoint);
    // Place solved for anchoredPosition: target 300, origin 100 and scale 2 make 100 in the
    // parent's units, and an anchor reference of 50 leaves 50.
    return (target - parent->placement.origin) / scale - AnchorReference(parent->placement.local, rect);
}

bool UiLayout::StartsCanvas(const SceneObject& object) {
    return object.GetComponent<Canvas>() != nullptr;
}

void UiLayout::CollectSubtree(const UiNode& node, std::vector<UiNode>& out) {
    out.push_back(node);
    for (const Transform* childTransform : node.object->transform().Children()) {
        const SceneObject& child = childTransform->Object();
        // An inactive child drops its whole subtree.
        if (!child.ActiveSelf() || StartsCanvas(child)) continue;
        CollectSubtree(ChildNode(node, child), out);
    }
}

void UiLayout::CollectDrawList(const Canvas& canvas, std::vector<UiNode>& out) {
    out.clear();
    CollectSubtree(RootNode(canvas), out);
}

}  // namespace engine
