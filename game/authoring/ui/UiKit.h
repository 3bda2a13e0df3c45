#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/authoring/ui/UiTheme.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/PanelAnimation.h"

namespace engine {
class Scene;
}  // namespace engine

// The widgets every screen is built from, in the theme's look: each builder lays its screen out with
// these and hands the references they return to its controller.
class UiKit {
public:
    // Where an element sits in its parent, in reference pixels: anchor and pivot at the same point of
    // the parent (its centre by default), position from there.
    struct Place {
        glm::vec2 position{0.0f};
        glm::vec2 size{100.0f};
        glm::vec2 anchor{0.5f};
    };

    // Anchors at the middles of a parent's edges and at its corners, for Place::anchor.
    static constexpr glm::vec2 kTop{0.5f, 1.0f};
    static constexpr glm::vec2 kBottom{0.5f, 0.0f};
    static constexpr glm::vec2 kLeft{0.0f, 0.5f};
    static constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
    static constexpr glm::vec2 kTopRight{1.0f, 1.0f};

    enum class TextRole { Title, Number, Button, Body };

    // Buttons whose listeners their controller manages itself (clearing them, say) are built Plain:
    // the press punch lives among those listeners.
    enum class Pressing { Animated, Plain };

    struct ButtonRefs {
        engine::Ref<engine::Button> button;
        engine::Ref<ButtonAnimation> animation;  // empty for a Plain button
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Text> label;
    };

    // A screen-space canvas over the 1080x1920 reference canvas.
    static engine::SceneObject& Screen(engine::Scene& scene, std::string name, int sortingOrder);
    // A bare element, for grouping.
    static engine::SceneObject& Element(engine::SceneObject& parent, std::string name, const Place& place);
    // The world dimmed behind a popup: it fills its parent and takes every tap that misses the popup.
    static engine::Ref<engine::Image> Backdrop(engine::SceneObject& parent, std::string name);
    // A raised card: rounded, with a soft shadow and a lighter band at the top.
    static engine::Ref<engine::Image> Panel(engine::SceneObject& parent, std::string name, const Place& place,
                                            glm::vec4 colour = UiTheme::kPanel);
    // A flat rounded well inside a panel.
    static engine::Ref<engine::Image> Inset(engine::SceneObject& parent, std::string name,
                                            const Place& place);
    // A label of one of the theme's roles; a place without height gets the role's line height.
    static engine::Ref<engine::Text> Label(engine::SceneObject& parent, std::string name, Place place,
                                           TextRole role, std::string text = {});
    // A chunky button (never under the theme's minimum height) with its caption as its biggest word.
    static ButtonRefs Button(engine::SceneObject& parent, std::string name, Place place, glm::vec4 colour,
                             std::string caption, Pressing pressing = Pressing::Animated);
    // A picture from the picture catalog (an icon font glyph, a portrait), kept to its aspect.
    static engine::Ref<engine::Image> Icon(engine::SceneObject& parent, std::string name, const Place& place,
                                           std::string picture, glm::vec4 colour = glm::vec4(1.0f));
    // Makes object open and close by scaling panel in and out, with the theme's motion.
    static engine::Ref<PanelAnimation> ScalesInAndOut(engine::SceneObject& object,
                                                      engine::Ref<engine::SceneObject> panel);

    // Display text laid on an opaque panel reads without its rim and drop shadow, which cost a
    // software renderer several atlas reads per pixel of every letter.
    static void OnOpaque(engine::Text& text);

    static float TextSize(TextRole role);

    // Stops the build of a screen whose controller still lacks widgets, naming them.
    static void RequireWidgets(const std::string& screen, const std::vector<std::string>& missing);
};
