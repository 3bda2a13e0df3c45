#include "engine/ui/CanvasOrder.h"

#include "engine/scene/Scene.h"

namespace engine {

const std::vector<const Canvas*>& CanvasOrder::Collect(const Scene& scene, Canvas::RenderMode mode) {
    canvases.clear();
    scene.RootObjects(roots);
    for (const SceneObject* root : roots) Visit(*root, mode);
    // A stable insertion sort keeps tree order within a sortingOrder and allocates nothing; the list is
    // short and mostly in order already.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        const Canvas* item = canvases[i];
        std::size_t j = i;
        for (; j > 0 && item->sortingOrder < canvases[j - 1]->sortingOrder; --j)
            canvases[j] = canvases[j - 1];
        canvases[j] = item;
    }
    return canvases;
}

void CanvasOrder::Visit(const SceneObject& object, Canvas::RenderMode mode) {
    if (!object.ActiveSelf()) return;
    if (const auto* canvas = object.GetComponent<Canvas>();
        canvas && canvas->enabled() && canvas->renderMode == mode)
        canvases.push_back(canvas);
    for (const Transform* child : object.transform().Children()) Visit(child->Object(), mode);
}

}  // namespace engine
