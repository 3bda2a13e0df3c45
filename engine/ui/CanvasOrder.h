#pragma once

#include <vector>

#include "engine/ui/Canvas.h"

namespace engine {

class Scene;
class SceneObject;

// The one order in which canvases of a mode are drawn (back to front) and hit by the pointer (front
// to back): by sortingOrder, and on a tie by their place in the scene tree (depth first, parents
// before children, earlier siblings first). The renderer and the picker both read it from here, so a
// tap always lands on the canvas drawn on top.
class CanvasOrder {
public:
    // The active, enabled canvases of the mode, back to front. The list is reused by the next call, so
    // a caller that collects every frame does not allocate.
    const std::vector<const Canvas*>& Collect(const Scene& scene, Canvas::RenderMode mode);

private:
    void Visit(const SceneObject& object, Canvas::RenderMode mode);

    std::vector<SceneObject*> roots;
    std::vector<const Canvas*> canvases;
};

}  // namespace engine
