/*
 * Builds the popup in code as one tree: a canvas object, a backdrop stretched over it, a panel on
 * the backdrop, and the portrait, texts and button on the panel. The helpers create objects under
 * a given parent and hand back the object or component the next step needs. Build stores
 * references to the parts in the CharacterUnlockUI on the canvas object, switches the backdrop off
 * and returns that component.
 */
#include "game/authoring/UnlockPopup.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CharacterUnlockUI.h"

namespace {

// Above the HUD and the other popups: while it is open it takes every touch.
constexpr int kSortingOrder = 40;
constexpr glm::vec2 kPanelSize{900.0f, 1150.0f};
// The two stat columns are placed 400 apart, at x -200 and 200, so a width of 380 leaves a gap of
// 20 between them.
constexpr float kStatWidth = 380.0f;
constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.7f};
constexpr glm::vec4 kPanelColour{0.96f, 0.91f, 0.78f, 1.0f};
constexpr glm::vec4 kInk{0.22f, 0.16f, 0.1f, 1.0f};
constexpr glm::vec4 kButtonColour{0.33f, 0.7f, 0.29f, 1.0f};

engine::SceneObject& Element(engine::SceneObject& parent, std::string name, glm::vec2 position,
                             glm::vec2 size) {
    engine::SceneObject& element = parent.scene().CreateObject(std::move(name), &parent.transform());
    auto& rect = element.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return element;
}

// The box is 1.4 times as high as the font size, so size 80 gets a height of 112. The default
// width is 900 - 80 = 820, and a label given no text starts out empty.
engine::Text& Label(engine::SceneObject& parent, std::string name, glm::vec2 position, float fontSize,
                    std::string text = {}, float width = kPanelSize.x - 80.0f) {
    auto& label =
        Element(parent, std::move(name), position, {width, fontSize * 1.4f}).AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.color = kInk;
    label.bold = true;
    label.text = std::move(text);
    return label;
}

engine::SceneObject& Backdrop(engine::SceneObject& canvas) {
    engine::SceneObject& root = canvas.scene().CreateObject("UnlockParent", &canvas.transform());
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the backdrop follow its parent's size.
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    root.AddComponent<engine::Image>().color = kBackdrop;
    return root;
}

engine::Button& ContinueButton(engine::SceneObject& panel) {
    // BotDriver finds this object by its name, so a rename here has to be made there too.
    engine::SceneObject& object = Element(panel, "UnlockContinue", {0.0f, -440.0f}, {520.0f, 150.0f});
    object.AddComponent<engine::Image>().color = kButtonColour;
    auto& button = object.AddComponent<engine::Button>();
    engine::Text& caption = Label(object, "UnlockContinueLabel", glm::vec2(0.0f), 64.0f, "CONTINUE", 480.0f);
    // Label sets the dark ink colour, so white can only be set after it returns.
    caption.color = glm::vec4(1.0f);
    return button;
}

}  // namespace

CharacterUnlockUI& UnlockPopup::Build(engine::Scene& scene) {
    engine::SceneObject& canvasObject = scene.CreateObject("UnlockPopup");
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    // The component sits on the canvas object, above the part that is switched off, so hiding the
    // popup leaves the component's own object active.
    auto& popup = canvasObject.AddComponent<CharacterUnlockUI>();

    engine::SceneObject& root = Backdrop(canvasObject);
    engine::SceneObject& panel = Element(root, "UnlockPanel", glm::vec2(0.0f), kPanelSize);
    panel.AddComponent<engine::Image>().color = kPanelColour;
    Label(panel, "UnlockTitle", {0.0f, 470.0f}, 80.0f, "NEW UNIT!");
    auto& portrait =
        Element(panel, "UnlockPortrait", {0.0f, 140.0f}, {460.0f, 460.0f}).AddComponent<engine::Image>();
    portrait.preserveAspect = true;
    portrait.raycastTarget = false;

    popup.parent = engine::Ref<engine::SceneObject>(root);
    popup.panel = engine::Ref<engine::SceneObject>(panel);
    popup.characterImage = engine::Ref<engine::Image>(portrait);
    popup.nameText = engine::Ref<engine::Text>(Label(panel, "UnlockName", {0.0f, -140.0f}, 72.0f));
    Label(panel, "UnlockHealthCaption", {-200.0f, -230.0f}, 40.0f, "HEALTH", kStatWidth);
    Label(panel, "UnlockDamageCaption", {200.0f, -230.0f}, 40.0f, "DAMAGE", kStatWidth);
    popup.healthText =
        engine::Ref<engine::Text>(Label(panel, "UnlockHealth", {-200.0f, -300.0f}, 64.0f, {}, kStatWidth));
    popup.damgageText =
        engine::Ref<engine::Text>(Label(panel, "UnlockDamage", {200.0f, -300.0f}, 64.0f, {}, kStatWidth));
    popup.continueButton = engine::Ref<engine::Button>(ContinueButton(panel));
    // Switching off the backdrop hides the panel and its contents too, since they are its
    // children.
    root.SetActive(false);
    return popup;
}
