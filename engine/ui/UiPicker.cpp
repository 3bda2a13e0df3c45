/*
 * Finds the handler that takes the pointer by walking the collected canvases and their elements
 * backwards, so the first hit wins. PickIn lays out nodes as it descends. An element under the
 * point answers with its own handler or, if it is a raycast graphic, with the one HandlerFor
 * finds; otherwise the search goes on behind it.
 */
#include "engine/ui/UiPicker.h"

#include "engine/input/PointerHandler.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

PointerHandler* HandlerOn(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler && component->enabled())
            return handler;
    }
    return nullptr;
}

bool IsRaycastGraphic(const SceneObject& object) {
    const auto* image = object.GetComponent<Image>();
    const auto* text = object.GetComponent<Text>();
    return (image && image->enabled() && image->raycastTarget) ||
           (text && text->enabled() && text->raycastTarget);
}

// A graphic hands the pointer to the nearest handler above it on its canvas, or else just blocks.
PointerHandler* HandlerFor(const UiNode& hit) {
    const SceneObject* top = &hit.canvas->object();
    // Starts at the parent because PickIn has already tried the object itself; the canvas object
    // is still asked before the loop ends.
    for (const SceneObject* o = hit.object->Parent(); o; o = o->Parent()) {
        if (PointerHandler* handler = HandlerOn(*o)) return handler;
        if (o == top) break;
    }
    return &UiBlocker();
}

// Visits the subtree front to back (later children first, parents after their children).
PointerHandler* PickIn(const UiNode& node, glm::vec2 point) {
    // Rejects the subtree as one: on the way down a false blocksRaycasts stays false, an alpha of
    // 0 stays 0 and the clip can only shrink.
    if (!node.blocksRaycasts || node.alpha <= 0.0f || !node.clip.Contains(point)) return nullptr;
    const auto& children = node.object->transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const SceneObject& child = (*it)->Object();
        if (!child.ActiveSelf() || UiLayout::StartsCanvas(child)) continue;
        if (PointerHandler* hit = PickIn(UiLayout::ChildNode(node, child), point)) return hit;
    }
    // Tested after the children, which may reach outside this element's rect.
    if (!node.ContainsReferencePoint(point)) return nullptr;
    if (PointerHandler* handler = HandlerOn(*node.object)) return handler;
    return IsRaycastGraphic(*node.object) ? HandlerFor(node) : nullptr;
}

}  // namespace

PointerHandler& UiBlocker() {
    static PointerHandler blocker;
    return blocker;
}

PointerHandler* PickUi(Scene& scene, glm::vec2 screenPoint) {
    CanvasOrder order;
    const std::vector<const Canvas*>& canvases = order.Collect(scene, Canvas::RenderMode::ScreenSpace);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        // There is no usable scale here to turn screen pixels into reference pixels.
        if (canvas.ScaleFactor() <= 0.0f) continue;
        if (PointerHandler* hit = PickIn(UiLayout::RootNode(canvas), canvas.ScreenToReference(screenPoint)))
            return hit;
    }
    return nullptr;
}

}  // namespace engine
