/*
 * Builds a canvas holding a backdrop, which in turn holds one card, and wires the widgets whose
 * content varies into the CharacterUnlockUI on the canvas. The headings are fixed text with no
 * reference kept, while the portrait, name, health and damage are given no content here. The
 * backdrop is switched off at the end, so the popup stays out of sight until that object is
 * activated.
 */
#include "game/authoring/UnlockPopup.h"

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/CharacterUnlockUI.h"

namespace {

constexpr glm::vec2 kPanelSize{900.0f, 1220.0f};
constexpr float kTitleY = 520.0f;
constexpr float kPortraitY = 180.0f;
constexpr float kNameY = -120.0f;
constexpr float kStatColumn = 210.0f;  // a stat's centre from the panel's middle
// Each stat spans 20 to 400 units from the middle (210 ± 190), leaving 40 between the two columns
// and 50 to the card's edge at 450. Above 420 the columns would overlap.
constexpr float kStatWidth = 380.0f;
constexpr float kStatCaptionY = -215.0f;
constexpr float kStatY = -285.0f;
// Well clear of the stats, so that the numbers do not read as the button's.
constexpr float kContinueY = -480.0f;

}  // namespace

CharacterUnlockUI& UnlockPopup::Build(engine::Scene& scene) {
    using Role = UiKit::TextRole;
    engine::SceneObject& canvas = UiKit::Screen(scene, "UnlockPopup", UiTheme::kPopupOrder);
    // The component sits on the canvas, not on the backdrop, so hiding the backdrop does not
    // deactivate it.
    auto& popup = canvas.AddComponent<CharacterUnlockUI>();

    engine::SceneObject& root = UiKit::Backdrop(canvas, "UnlockParent")->object();
    engine::SceneObject& panel = UiKit::Panel(root, "UnlockPanel", {{0.0f, 0.0f}, kPanelSize})->object();
    UiKit::Label(panel, "UnlockTitle", {{0.0f, kTitleY}, {820.0f, 0.0f}}, Role::Title, "NEW UNIT!");
    UiKit::Inset(panel, "UnlockPortraitWell", {{0.0f, kPortraitY}, {520.0f, 460.0f}});
    // Centred on the well: a 380 square in 520 by 460 leaves 70 at the sides and 40 above and
    // below.
    popup.characterImage = UiKit::Icon(panel, "UnlockPortrait", {{0.0f, kPortraitY}, {380.0f, 380.0f}}, {});
    popup.nameText = UiKit::Label(panel, "UnlockName", {{0.0f, kNameY}, {820.0f, 0.0f}}, Role::Number);
    UiKit::Label(panel, "UnlockHealthCaption", {{-kStatColumn, kStatCaptionY}, {kStatWidth, 0.0f}},
                 Role::Body, "HEALTH");
    UiKit::Label(panel, "UnlockDamageCaption", {{kStatColumn, kStatCaptionY}, {kStatWidth, 0.0f}}, Role::Body,
                 "DAMAGE");
    popup.healthText =
        UiKit::Label(panel, "UnlockHealth", {{-kStatColumn, kStatY}, {kStatWidth, 0.0f}}, Role::Number);
    popup.damgageText =
        UiKit::Label(panel, "UnlockDamage", {{kStatColumn, kStatY}, {kStatWidth, 0.0f}}, Role::Number);
    // The popup attaches and clears the continue button's listeners itself.
    popup.continueButton =
        UiKit::Button(panel, "UnlockContinue", {{0.0f, kContinueY}, UiTheme::kPrimaryButton}, UiTheme::kGo,
                      "CONTINUE", UiKit::Pressing::Plain)
            .button;
    popup.parent = engine::Ref<engine::SceneObject>(root);
    popup.panel = engine::Ref<engine::SceneObject>(panel);
    root.SetActive(false);
    return popup;
}
