/*
 * Makes the basic pieces that screens are put together from, with their look taken from UiTheme.
 * Element is the base for placed widgets: it creates the child and its rectangle, and the other
 * functions add an image, text or button to it. Backdrops and button captions use Stretch instead,
 * since they follow their parent's size. The functions mostly return references, so callers can
 * change a finished widget, which must happen after the call because each one sets its defaults.
 */
#include "game/authoring/ui/UiKit.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// A label's box is this many times its type size tall, so descenders and the outline fit.
constexpr float kLineHeight = 1.35f;
// Taken from the caption's width in total, not from each side.
constexpr float kButtonCaptionInset = 40.0f;

// Adds the RectTransform itself, so it is meant for an object that has none yet. With the anchors
// at the parent's corners, sizeDelta is a difference from the parent's size: zero fills it,
// negative values shrink.
engine::RectTransform& Stretch(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    return rect;
}

// Every role but Body counts as display text, so a newly added role would be bold and outlined
// unless it is named here.
bool IsDisplay(UiKit::TextRole role) {
    return role != UiKit::TextRole::Body;
}

// Body text returns early, leaving its outline and shadow as the Text component starts with them.
// Other roles get light text with both.
void Style(engine::Text& text, UiKit::TextRole role) {
    text.fontSize = UiKit::TextSize(role);
    text.bold = IsDisplay(role);
    if (!IsDisplay(role)) {
        text.color = UiTheme::kInk;
        return;
    }
    text.color = UiTheme::kLightText;
    text.outline = UiTheme::kTextOutline;
    text.outlineColor = UiTheme::kOutline;
    text.shadowOffset = UiTheme::kTextShadowOffset;
    text.shadowColor = UiTheme::kTextShadow;
}

}  // namespace

// Body leaves the switch and uses the final return, which also covers a value outside the named
// roles.
float UiKit::TextSize(TextRole role) {
    switch (role) {
        case TextRole::Title:
            return UiTheme::kTitleText;
        case TextRole::Number:
            return UiTheme::kNumberText;
        case TextRole::Button:
            return UiTheme::kButtonText;
        case TextRole::Body:
            break;
    }
    return UiTheme::kBodyText;
}

// Takes the outline and shadow off a label that has been styled; called before Style, it would
// have no effect. The text colour is kept.
void UiKit::OnOpaque(engine::Text& text) {
    text.outline = 0.0f;
    text.shadowOffset = glm::vec2(0.0f);
}

// Each screen gets its own canvas, and sortingOrder decides how it layers against the others.
engine::SceneObject& UiKit::Screen(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::SceneObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return object;
}

// One anchor serves as both anchor corners and as the pivot, so the size is fixed and the position
// is the distance between matching points. With anchor (0, 1) and position (30, -30), the
// element's top left corner is 30 right of and 30 below the parent's.
engine::SceneObject& UiKit::Element(engine::SceneObject& parent, std::string name, const Place& place) {
    engine::SceneObject& element = parent.scene().CreateObject(std::move(name), &parent.transform());
    auto& rect = element.AddComponent<engine::RectTransform>();
    rect.anchorMin = place.anchor;
    rect.anchorMax = place.anchor;
    rect.pivot = place.anchor;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return element;
}

engine::Ref<engine::Image> UiKit::Backdrop(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = parent.scene().CreateObject(std::move(name), &parent.transform());
    Stretch(object);
    auto& image = object.AddComponent<engine::Image>();
    image.color = UiTheme::kBackdrop;
    // Square corners, so that the parent's own corners are dimmed too.
    image.shape.cornerRadius = 0.0f;
    return engine::Ref<engine::Image>(image);
}

engine::Ref<engine::Image> UiKit::Panel(engine::SceneObject& parent, std::string name, const Place& place,
                                        glm::vec4 colour) {
    auto& image = Element(parent, std::move(name), place).AddComponent<engine::Image>();
    image.color = colour;
    image.shape.cornerRadius = UiTheme::kCornerRadius;
    image.shape.shadow = UiTheme::kPanelShadow;
    // The band may take at most half the height: on a panel 110 tall it is cut to 55 if the theme
    // asks for more.
    image.shape.topBand = std::min(UiTheme::kPanelTopBand, place.size.y * 0.5f);
    return engine::Ref<engine::Image>(image);
}

engine::Ref<engine::Image> UiKit::Inset(engine::SceneObject& parent, std::string name, const Place& place) {
    auto& image = Element(parent, std::move(name), place).AddComponent<engine::Image>();
    image.color = UiTheme::kInset;
    image.shape.cornerRadius = UiTheme::kCornerRadius * 0.75f;
    // A well is decoration under other widgets, so taps go through it; Panel and Backdrop do not
    // switch this off.
    image.raycastTarget = false;
    return engine::Ref<engine::Image>(image);
}

engine::Ref<engine::Text> UiKit::Label(engine::SceneObject& parent, std::string name, Place place,
                                       TextRole role, std::string text) {
    // A height of zero or less asks for a single line: type of size 40 gets a box 54 tall. It is
    // worked out from the role once, so a later change of font size does not resize the box.
    if (place.size.y <= 0.0f) place.size.y = TextSize(role) * kLineHeight;
    auto& label = Element(parent, std::move(name), place).AddComponent<engine::Text>();
    Style(label, role);
    label.text = std::move(text);
    return engine::Ref<engine::Text>(label);
}

// Builds the face, the button on it and a caption stretched over the face. The animation reference
// is filled only for Pressing::Animated, so callers of a plain button must not use it. A button
// with no caption still gets a label, with empty text.
UiKit::ButtonRefs UiKit::Button(engine::SceneObject& parent, std::string name, Place place, glm::vec4 colour,
                                std::string caption, Pressing pressing) {
    // Low buttons are raised to the minimum height, so the result can be taller than asked; place
    // is a copy, and the caller's is untouched.
    place.size.y = std::max(place.size.y, UiTheme::kMinButtonHeight);
    // The name is copied rather than moved, because the label's name is made from it further down.
    engine::SceneObject& object = Element(parent, name, place);
    ButtonRefs refs;
    auto& face = object.AddComponent<engine::Image>();
    face.color = colour;
    face.shape.cornerRadius = UiTheme::kButtonCornerRadius;
    face.shape.shadow = UiTheme::kButtonShadow;
    face.shape.bottomEdge = UiTheme::kButtonEdge;
    // The band is a share of the face alone, so the edge is taken off the height first.
    face.shape.topBand = (place.size.y - UiTheme::kButtonEdge) * UiTheme::kButtonTopBand;
    refs.face = engine::Ref<engine::Image>(face);
    refs.button = engine::Ref<engine::Button>(object.AddComponent<engine::Button>());
    if (pressing == Pressing::Animated) {
        // The punch blocks the button for a moment, which must not read as "cannot": screens show
        // that with UiTheme::kCannot.
        refs.button->disabledTint = glm::vec4(1.0f);
        auto& animation = object.AddComponent<ButtonAnimation>();
        animation.b = refs.button;
        refs.animation = engine::Ref<ButtonAnimation>(animation);
    }
    // The caption sits on the face, above the edge.
    engine::SceneObject& captionObject = parent.scene().CreateObject(name + "Label", &object.transform());
    auto& rect = Stretch(captionObject);
    // Less height and a lift of half as much keep the top in place and free the edge. With an edge
    // of 12 on a button 160 tall, the caption is 148 tall and runs from 12 to 160.
    rect.sizeDelta = {-kButtonCaptionInset, -UiTheme::kButtonEdge};
    rect.anchoredPosition = {0.0f, UiTheme::kButtonEdge * 0.5f};
    auto& label = captionObject.AddComponent<engine::Text>();
    Style(label, TextRole::Button);
    label.text = std::move(caption);
    refs.label = engine::Ref<engine::Text>(label);
    return refs;
}

engine::Ref<engine::Image> UiKit::Icon(engine::SceneObject& parent, std::string name, const Place& place,
                                       std::string picture, glm::vec4 colour) {
    auto& image = Element(parent, std::move(name), place).AddComponent<engine::Image>();
    image.sprite = std::move(picture);
    image.color = colour;
    image.preserveAspect = true;
    // Icons often lie on buttons; letting taps through means that the button below still gets
    // them.
    image.raycastTarget = false;
    return engine::Ref<engine::Image>(image);
}

// The animation is added to object but scales panel, which may be a child of it, so a backdrop on
// the outer object can keep its size. Opening ends at the theme's open scale and closing at zero.
engine::Ref<PanelAnimation> UiKit::ScalesInAndOut(engine::SceneObject& object,
                                                  engine::Ref<engine::SceneObject> panel) {
    auto& animation = object.AddComponent<PanelAnimation>();
    animation.panel = std::move(panel);
    animation.openTime = UiTheme::kOpenTime;
    animation.openEase = UiTheme::kOpenEase;
    animation.openScale = glm::vec3(UiTheme::kOpenScale);
    animation.closeTime = UiTheme::kCloseTime;
    animation.closeEase = UiTheme::kCloseEase;
    animation.closeScale = glm::vec3(0.0f);
    return engine::Ref<PanelAnimation>(animation);
}

// Call it when a screen is complete. An empty list returns at once; otherwise all the missing
// names go into one std::logic_error, joined by commas.
void UiKit::RequireWidgets(const std::string& screen, const std::vector<std::string>& missing) {
    if (missing.empty()) return;
    throw std::logic_error(
        fmt::format("the {} screen is built without {}", screen, fmt::join(missing, ", ")));
}
