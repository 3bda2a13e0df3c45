/*
 * Builds small UI scenes for tests by creating canvases and rectangles directly in a Scene.
 */
#include "UiTestScene.h"

namespace engine {

// The canvas is created through scene, so scene must stay declared before it in the class.
UiTestScene::UiTestScene(glm::ivec2 screen) : canvas(AddCanvas("canvas")) {
    scene.SetScreenSize(screen);
}

Canvas& UiTestScene::AddCanvas(const std::string& name, int sortingOrder) {
    Canvas& created = scene.CreateObject(name).AddComponent<Canvas>();
    created.sortingOrder = sortingOrder;
    return created;
}

SceneObject& UiTestScene::AddElement(const std::string& name, SceneObject& parent, const RectSetup& setup) {
    SceneObject& element = scene.CreateObject(name, &parent.transform());
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchorMin = setup.anchorMin;
    rect.anchorMax = setup.anchorMax;
    rect.pivot = setup.pivot;
    rect.anchoredPosition = setup.position;
    rect.sizeDelta = setup.size;
    return element;
}

SceneObject& UiTestScene::AddBox(const std::string& name, SceneObject& parent, glm::vec2 min,
                                 glm::vec2 size) {
    // With anchors and pivot all at zero, the anchored position is the bottom-left corner and the
    // size delta is the full size.
    return AddElement(name, parent, {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), min, size});
}

}  // namespace engine
