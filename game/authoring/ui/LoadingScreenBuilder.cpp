#include "game/authoring/ui/LoadingScreenBuilder.h"

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/LoadingScreen.h"

namespace {

// Each door is a little over half the canvas, so the two overlap where they meet, and taller than
// it, so no gap shows under a rounded corner.
constexpr glm::vec2 kDoor{600.0f, 2000.0f};
constexpr glm::vec4 kDoorColour{0.16f, 0.23f, 0.42f, 1.0f};
constexpr glm::vec2 kLeftEdge{0.0f, 0.5f};
constexpr glm::vec2 kRightEdge{1.0f, 0.5f};
constexpr float kEmblemY = 120.0f;
constexpr float kLabelY = -260.0f;

}  // namespace

LoadingScreen& LoadingScreenBuilder::Build(engine::Scene& scene) {
    engine::SceneObject& canvas = UiKit::Screen(scene, "LoadingScreen", UiTheme::kLoadingOrder);
    auto& loading = canvas.AddComponent<LoadingScreen>();
    engine::SceneObject& root = UiKit::Backdrop(canvas, "LoadingParent")->object();
    root.GetComponent<engine::Image>()->color = glm::vec4(0.0f);
    // Closed, as the launch shows it: the doors meet and the emblem is up.
    auto left = UiKit::Panel(root, "LeftDoor", {{0.0f, 0.0f}, kDoor, kLeftEdge}, kDoorColour);
    auto right = UiKit::Panel(root, "RightDoor", {{0.0f, 0.0f}, kDoor, kRightEdge}, kDoorColour);
    // Doors are flat: a panel's lighter top band would show as a strip across the top of the screen.
    left->shape.topBand = 0.0f;
    right->shape.topBand = 0.0f;
    loading.image4 = UiKit::Icon(root, "LoadingDisc", {{0.0f, kEmblemY}, {420.0f, 420.0f}}, "loading_disc");
    loading.image3 =
        UiKit::Icon(root, "LoadingEmblem", {{0.0f, kEmblemY}, {300.0f, 300.0f}}, "loading_emblem");
    loading.loadingText = UiKit::Label(root, "LoadingText", {{0.0f, kLabelY}, {800.0f, 0.0f}},
                                       UiKit::TextRole::Title, "Loading");
    loading.image1 = engine::Ref<engine::RectTransform>(left->object().GetComponent<engine::RectTransform>());
    loading.image2 =
        engine::Ref<engine::RectTransform>(right->object().GetComponent<engine::RectTransform>());
    loading.mainParent = engine::Ref<engine::SceneObject>(root);
    UiKit::RequireWidgets("loading", loading.MissingReferences());
    return loading;
}
