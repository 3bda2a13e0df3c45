/*
 * Builds the power-up buttons in the HUD's row and, on a canvas of their own, the panels that go
 * with them. For each definition Build makes a button with a locked and an unlocked look, copies
 * the definition into its PowerUI, binds it to PowerEffects and adds an unlock announcement. One
 * info panel is shared by all the powers. The row must already exist in the UIManager, which
 * receives the finished buttons and, if it has a feature strip, the list of coming unlocks.
 */
#include "game/authoring/ui/PowerBuilder.h"

#include <algorithm>

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PanelOpacity.h"
#include "game/authoring/ui/UiKit.h"
#include "game/level/PowerEffects.h"
#include "game/ui/NewFeature.h"
#include "game/ui/PowerUI.h"
#include "game/ui/PowerUIPanel.h"
#include "game/ui/UIManager.h"

namespace {

using Role = UiKit::TextRole;
using Place = UiKit::Place;

// The buttons: square, side by side in the row, each with its badge and price tag on its edge.
constexpr glm::vec2 kButton{150.0f, 150.0f};
// Leaves 50 between buttons, room for the count badge, which sticks out 22 past its button's right
// edge.
constexpr float kButtonPitch = 200.0f;
constexpr glm::vec2 kButtonIcon{104.0f, 104.0f};
constexpr glm::vec2 kLockIcon{60.0f, 60.0f};
constexpr float kLockLabelSize = 40.0f;
constexpr float kBadge = 66.0f;
constexpr glm::vec2 kPriceTag{150.0f, 56.0f};
constexpr glm::vec4 kButtonFace{0.32f, 0.3f, 0.62f, 1.0f};  // not a side's colour, not a coin's
constexpr glm::vec4 kLockedFace{0.38f, 0.4f, 0.46f, 1.0f};
constexpr glm::vec4 kTagColour{0.09f, 0.11f, 0.2f, 0.92f};
// The info panel's top edge: it lies over the buttons, which cannot be used while it shows, and
// keeps clear of the board.
constexpr float kInfoTop = -290.0f;
// Well and text share this width: 20 of margin, the well of 190, a gap of 40, the text of 710 and
// 40 left over.
constexpr glm::vec2 kInfoCard{1000.0f, 230.0f};
constexpr glm::vec2 kInfoWell{190.0f, 190.0f};
constexpr glm::vec2 kInfoIcon{160.0f, 160.0f};
// Measured from the card's left edge, not from its middle.
constexpr float kInfoTextX = 250.0f;
constexpr float kInfoTextWidth = 710.0f;
constexpr glm::vec2 kUnlockCard{900.0f, 1160.0f};
constexpr glm::vec2 kUnlockWell{440.0f, 400.0f};
constexpr glm::vec2 kUnlockIcon{320.0f, 320.0f};

// Sets the visibility and returns the same object, so that a part can be hidden in the expression
// that stores its reference.
engine::SceneObject& Shown(engine::SceneObject& object, bool shown) {
    object.SetActive(shown);
    return object;
}

// Covers the whole face with a grey plate, a lock and the unlock level's text, which stays empty
// here.
void BuildLockedLook(engine::SceneObject& face, PowerUI& power) {
    engine::SceneObject& locked = UiKit::Element(face, "Locked", {{0.0f, 0.0f}, kButton});
    auto plate = UiKit::Panel(locked, "LockedPlate", {{0.0f, 0.0f}, kButton}, kLockedFace);
    // The plate is as large as the button, so it has to leave the taps to it.
    plate->raycastTarget = false;
    plate->shape.shadow = 0.0f;
    UiKit::Icon(locked, "LockIcon", {{0.0f, 26.0f}, kLockIcon}, "lock");
    auto label = UiKit::Label(locked, "UnlockLevel", {{0.0f, -34.0f}, {kButton.x, 0.0f}}, Role::Button);
    label->fontSize = kLockLabelSize;
    // Both looks start hidden, as do the badge and the price tag; which of them shows is not
    // decided here.
    power.lockedObject = engine::Ref<engine::SceneObject>(Shown(locked, false));
    power.powerunlockLevelText = label;
}

// The icon, the count badge and the price tag share one parent, so hiding that parent hides them
// together, while badge and tag can also be switched separately.
void BuildUnlockedLook(engine::SceneObject& face, PowerUI& power, const PowerDef& def) {
    engine::SceneObject& unlocked = UiKit::Element(face, "Unlocked", {{0.0f, 0.0f}, kButton});
    UiKit::Icon(unlocked, "PowerIcon", {{0.0f, 6.0f}, kButtonIcon}, def.icon);

    // The uses left, on a green disc at the top right corner.
    auto badge = UiKit::Panel(unlocked, "CountBadge", {{22.0f, 22.0f}, glm::vec2(kBadge), UiKit::kTopRight},
                              UiTheme::kGo);
    badge->shape.cornerRadius = kBadge * 0.5f;
    badge->shape.topBand = 0.0f;
    badge->raycastTarget = false;
    power.powerCount =
        UiKit::Label(badge->object(), "Count", {{0.0f, 0.0f}, glm::vec2(kBadge)}, Role::Button);
    power.powerCount->fontSize = UiTheme::kBodyText;
    power.PowerCountParent = engine::Ref<engine::SceneObject>(Shown(badge->object(), false));

    // The price of one use, on a tag under the button.
    auto tag = UiKit::Panel(unlocked, "PriceTag", {{0.0f, -34.0f}, kPriceTag, UiKit::kBottom}, kTagColour);
    // The tag hangs 34 below the button and is 56 high, so its upper 22 overlap the button's edge.
    tag->shape.cornerRadius = kPriceTag.y * 0.5f;
    tag->shape.topBand = 0.0f;
    tag->raycastTarget = false;
    UiKit::Icon(tag->object(), "PriceCoin", {{6.0f, 0.0f}, {46.0f, 46.0f}, UiKit::kLeft}, "coin");
    power.powerbuyAmount =
        UiKit::Label(tag->object(), "Price", {{24.0f, 0.0f}, {96.0f, kPriceTag.y}}, Role::Button);
    power.powerbuyAmount->fontSize = UiTheme::kSmallestText + 4.0f;
    power.PowerBuyParent = engine::Ref<engine::SceneObject>(Shown(tag->object(), false));

    power.unLockedObject = engine::Ref<engine::SceneObject>(Shown(unlocked, false));
}

// The announcement of a newly unlocked power over the dimmed world, which takes the taps that miss the
// card; only the claim button claims it.
void BuildUnlockPanel(engine::SceneObject& canvas, PowerUI& power, const PowerDef& def) {
    // Each power has its own announcement, named after it and filled once from its definition.
    auto backdrop = UiKit::Backdrop(canvas, "Unlock" + def.name);
    engine::SceneObject& root = backdrop->object();
    engine::SceneObject& card = UiKit::Panel(root, "UnlockCard", {{0.0f, 0.0f}, kUnlockCard})->object();
    UiKit::Label(card, "UnlockTitle", {{0.0f, 480.0f}, {820.0f, 0.0f}}, Role::Title, "NEW POWER!");
    UiKit::Inset(card, "UnlockWell", {{0.0f, 170.0f}, kUnlockWell});
    UiKit::Icon(card, "UnlockIcon", {{0.0f, 170.0f}, kUnlockIcon}, def.icon);
    UiKit::Label(card, "UnlockName", {{0.0f, -110.0f}, {820.0f, 0.0f}}, Role::Number, def.title);
    UiKit::Label(card, "UnlockInstruction", {{0.0f, -240.0f}, {760.0f, 150.0f}}, Role::Body, def.instruction);
    power.claimButton =
        UiKit::Button(card, "UnlockClaim", {{0.0f, -450.0f}, UiTheme::kPrimaryButton}, UiTheme::kGo, "CLAIM")
            .button;
    // The opacity is on the backdrop, so it covers the dimming and the card together, whereas
    // Container below refers to the card alone.
    power.unlockPanelFade = engine::Ref<engine::PanelOpacity>(root.AddComponent<engine::PanelOpacity>());
    power.Powerup_Unlock_Panel = engine::Ref<engine::SceneObject>(Shown(root, false));
    power.Container = engine::Ref<engine::SceneObject>(card);
}

// Creates the button and its PowerUI on the same object. The result is not usable yet: Build still
// has to describe it and give it its info and unlock panels.
PowerUI& BuildButton(engine::SceneObject& row, float x, const PowerDef& def) {
    // The power punches the button itself on a click.
    UiKit::ButtonRefs refs =
        UiKit::Button(row, "Power" + def.name, {{x, 0.0f}, kButton}, kButtonFace, "", UiKit::Pressing::Plain);
    engine::SceneObject& face = refs.button->object();
    auto& power = face.AddComponent<PowerUI>();
    power.button = refs.button;
    power.canvasGroup = engine::Ref<engine::PanelOpacity>(face.AddComponent<engine::PanelOpacity>());
    BuildUnlockedLook(face, power, def);
    BuildLockedLook(face, power);
    return power;
}

// Copies all that the power needs, so the definition need not outlive the build.
void Describe(PowerUI& power, const PowerDef& def, PowerEffects& effects) {
    power.powerName = def.name;
    power.title = def.title;
    power.powerSprite = def.icon;
    power.instruction = def.instruction;
    power.unlockLevelNumber = def.unlockLevel;
    power.powerCost = def.price;
    power.startPowerCount = def.startCount;
    for (const PowerDef::Grant& grant : def.grants) power.unlockPowerUps.push_back({grant.level, grant.uses});
    // The callbacks hold a reference that is looked up on every call, not a plain pointer, because
    // they are stored in the button and may be called after the effects are gone.
    const engine::Ref<PowerEffects> bound(effects);
    const PowerEffects::Effect effect = def.effect;
    // Passes the completion on to the effects. If they are gone, nothing is performed and the
    // completion is not called.
    power.powerAction = [bound, effect](PowerUI::Completion used) {
        if (auto* handler = bound.Get()) handler->Perform(effect, std::move(used));
    };
    // Without its effects a power reports that it is not ready.
    power.powerReady = [bound, effect] {
        const auto* handler = bound.Get();
        return handler && handler->Ready(effect);
    };
}

// The component sits on the canvas, not on the panel it controls, so it stays on an active object
// while the panel is hidden.
PowerUIPanel& BuildInfoPanel(engine::SceneObject& canvas) {
    auto& info = canvas.AddComponent<PowerUIPanel>();
    // Clear, yet it takes every tap: nothing is picked up while a power works.
    auto shield = UiKit::Backdrop(canvas, "PowerInfo");
    shield->color = glm::vec4(0.0f);
    engine::SceneObject& root = shield->object();
    engine::SceneObject& card =
        UiKit::Panel(root, "PowerInfoCard", {{0.0f, kInfoTop}, kInfoCard, UiKit::kTop})->object();
    // Centre of the well: -500 + 20 + 95 = -385. The icon uses the same x to sit in its middle.
    const float left = -kInfoCard.x * 0.5f + 20.0f + kInfoWell.x * 0.5f;
    UiKit::Inset(card, "PowerInfoWell", {{left, 0.0f}, kInfoWell});
    auto icon = UiKit::Icon(card, "PowerInfoIcon", {{left, 0.0f}, kInfoIcon}, {});
    // Centre of the text column: -500 + 250 + 355 = 105, so the text runs from -250 to 460.
    const float textX = -kInfoCard.x * 0.5f + kInfoTextX + kInfoTextWidth * 0.5f;
    auto title = UiKit::Label(card, "PowerInfoTitle", {{textX, 52.0f}, {kInfoTextWidth, 0.0f}}, Role::Button);
    UiKit::OnOpaque(*title);
    title->color = UiTheme::kInk;
    info.powerTitle = title;
    info.powerInfo =
        UiKit::Label(card, "PowerInfoText", {{textX, -46.0f}, {kInfoTextWidth, 120.0f}}, Role::Body);
    // The same icon is stored twice, as an object and as an image.
    info.powerImage = engine::Ref<engine::SceneObject>(icon->object());
    info.powerSprite = icon;
    info.panel = engine::Ref<engine::SceneObject>(Shown(root, false));
    return info;
}

}  // namespace

void PowerBuilder::Build(engine::Scene& scene, UIManager& ui, const std::vector<PowerDef>& powers,
                         PowerEffects& effects) {
    engine::SceneObject* row = ui.powerRow.Get();
    // Without a row or powers nothing is created and the feature strip keeps its data. This also
    // keeps the size() - 1 below from wrapping around at zero.
    if (!row || powers.empty()) return;
    engine::SceneObject& canvas = UiKit::Screen(scene, "PowerPanels", UiTheme::kPowerOrder);
    PowerUIPanel& info = BuildInfoPanel(canvas);
    // Centres the row for any number of powers: three stand at -200, 0 and 200, four at -300,
    // -100, 100 and 300.
    const float first = -kButtonPitch * static_cast<float>(powers.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        PowerUI& power = BuildButton(*row, first + kButtonPitch * static_cast<float>(i), powers[i]);
        Describe(power, powers[i], effects);
        power.powerPanel = engine::Ref<PowerUIPanel>(info);
        BuildUnlockPanel(canvas, power, powers[i]);
        // Has to come after the unlock panel, which sets the last references, among them the claim
        // button and the panel itself.
        UiKit::RequireWidgets("power-up " + powers[i].name, power.MissingReferences());
        ui.powerButtons.emplace_back(power);
    }
    // The HUD's feature strip counts down to the next power to unlock.
    if (auto* feature = ui.newFeature.Get()) {
        // The strip's old entries are replaced, while the buttons above are added to those the
        // UIManager already holds.
        feature->featureData.clear();
        for (const PowerDef& def : powers) {
            // A power open from level 1 has no unlock to count down to.
            if (def.unlockLevel > 1) feature->featureData.push_back({def.unlockLevel, def.icon});
        }
        // Definitions may come in any order: unlock levels 8, 1 and 5 end up as 5 and 8. Powers
        // that share a level keep their order from the definitions.
        std::stable_sort(feature->featureData.begin(), feature->featureData.end(),
                         [](const auto& a, const auto& b) { return a.level < b.level; });
    }
}
