#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "testsupport/Frames.h"

namespace engine {

// How a test element sits in its parent; the defaults are RectTransform's.
struct RectSetup {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// A scene with one screen-space canvas, a fixed screen size and helpers to hang elements under it.
class UiTestScene {
public:
    explicit UiTestScene(glm::ivec2 screen = {1080, 1920});

    Canvas& AddCanvas(const std::string& name, int sortingOrder = 0);
    SceneObject& AddElement(const std::string& name, SceneObject& parent, const RectSetup& setup = {});
    // An element placed by its bottom-left corner (from the parent's) and its size, in reference pixels.
    SceneObject& AddBox(const std::string& name, SceneObject& parent, glm::vec2 min, glm::vec2 size);
    void Tick() { testsupport::TickFrames(scene, 1); }

    Scene scene;
    Canvas& canvas;
};

}  // namespace engine
