/*
 * Builds the upgrade popup as a tree of UI objects and gives its controllers references to the
 * widgets they work with. Build makes the canvas, the backdrop and the holder, then fills the
 * holder through BuildHeader and BuildList. BuildList calls BuildCard once per unit type, and
 * BuildCard passes the new card and its CharacterCard to the smaller builders, each adding one
 * part. Taps come back through completeAction callbacks that hold references to those controllers.
 * The wiring runs inside one build scope, and the finished tree is switched off and checked for
 * missing widgets before the panel is returned.
 */
#include "game/authoring/ui/UpgradePanelBuilder.h"

#include <stdexcept>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/CharacterCard.h"
#include "game/ui/UpgradePanel.h"
#include "game/units/CharacterData.h"

namespace {

using Role = UiKit::TextRole;

// Places in the holder are measured from its centre, so its top edge is at 1640 / 2 = 820 and the
// title row's centre at 725 lies 95 below that. The list spans -110 plus or minus 665, from -775
// to 555, leaving 45 under it. Each place is a separate constant: a changed height does not move
// its neighbours.
constexpr glm::vec2 kHolder{1000.0f, 1640.0f};
constexpr float kHolderY = -30.0f;
constexpr float kTitleY = 725.0f;
constexpr glm::vec2 kClose{150.0f, 150.0f};
constexpr glm::vec2 kClosePlace{395.0f, 725.0f};
constexpr glm::vec2 kWallet{420.0f, 110.0f};
constexpr float kWalletY = 600.0f;
constexpr glm::vec2 kList{940.0f, 1330.0f};
constexpr float kListY = -110.0f;

// A card, in its own frame (origin at its centre).
constexpr glm::vec2 kCard{900.0f, 300.0f};
constexpr float kCardGap = 24.0f;
// The card has three columns inside its half width of 450: the portrait from -435 to -195, the
// middle from -180 to 180 and the button from 190 to 430. Widening one eats into gaps of only 15
// and 10 pixels.
constexpr glm::vec2 kPortraitWell{240.0f, 264.0f};
constexpr float kPortraitX = -315.0f;
constexpr float kMiddleX = 0.0f;
constexpr float kMiddleWidth = 360.0f;
constexpr float kNameY = 100.0f;
constexpr float kNameText = 60.0f;
constexpr glm::vec2 kBar{360.0f, 46.0f};
constexpr float kBarY = 36.0f;
// The stats row says whose stats it shows: the next level's, or the top level's.
constexpr float kCaptionY = -14.0f;
constexpr float kStatsY = -80.0f;
constexpr float kStatIcon = 54.0f;
constexpr float kStatText = 52.0f;
constexpr glm::vec2 kBuy{240.0f, 200.0f};
constexpr float kBuyX = 310.0f;
constexpr float kPriceText = 60.0f;
constexpr float kBurstSeconds = 0.8f;

constexpr glm::vec4 kCardColour{1.0f, 0.97f, 0.9f, 1.0f};
constexpr glm::vec4 kPortraitBack{0.62f, 0.76f, 0.9f, 1.0f};
constexpr glm::vec4 kBarBack{0.3f, 0.24f, 0.2f, 0.35f};
constexpr glm::vec4 kDamageIcon{0.42f, 0.45f, 0.52f, 1.0f};
constexpr glm::vec4 kLockShade{0.1f, 0.09f, 0.12f, 0.8f};
// Fully opaque, unlike the shade: the hint pill lies exactly over the progress bar and has to hide
// it.
constexpr glm::vec4 kLockHint{0.16f, 0.14f, 0.18f, 1.0f};
constexpr glm::vec4 kCaption{0.42f, 0.33f, 0.24f, 1.0f};
constexpr glm::vec4 kWalletBack{0.16f, 0.2f, 0.26f, 0.85f};

// Takes the Number role's style, then replaces its size and colour. A place of zero height gets
// its line height from that role, not from `size`. Because OnOpaque drops the rim and shadow, use
// this only for text on an opaque surface.
engine::Ref<engine::Text> InkLabel(engine::SceneObject& parent, std::string name, const UiKit::Place& place,
                                   float size, std::string text = {}) {
    engine::Ref<engine::Text> label =
        UiKit::Label(parent, std::move(name), place, Role::Number, std::move(text));
    label->fontSize = size;
    UiKit::OnOpaque(*label);
    label->color = UiTheme::kInk;
    return label;
}

// The bar's back is the parent of both the fill and the text, so moving or hiding the back carries
// the whole bar with it.
void BuildProgress(engine::SceneObject& card, CharacterCard& controller) {
    engine::Ref<engine::Image> back = UiKit::Inset(card, "ProgressBack", {{kMiddleX, kBarY}, kBar});
    back->color = kBarBack;
    // Half the height, 46 / 2 = 23, rounds the ends into full half circles.
    back->shape.cornerRadius = kBar.y * 0.5f;
    engine::Ref<engine::Image> fill = UiKit::Inset(back->object(), "ProgressFill", {{0.0f, 0.0f}, kBar});
    fill->sprite = "progress_fill";  // a green pill that shrinks as a pill
    fill->color = glm::vec4(1.0f);
    // Progress is shown through fillAmount, not by resizing the fill: its rectangle stays as wide
    // as the back, and 0 shows an empty bar.
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    controller.progressBar = fill;
    controller.progressText =
        UiKit::Label(back->object(), "ProgressText", {{0.0f, 2.0f}, {kBar.x, kBar.y}}, Role::Body, "0/0");
    controller.progressText->fontSize = UiTheme::kSmallestText;
    controller.progressText->bold = true;
    controller.progressText->color = UiTheme::kLightText;
    // The text crosses both the filled and the empty part of the bar, so it keeps a rim, thinner
    // than the theme's 5 to suit the small type.
    controller.progressText->outline = 3.0f;
    controller.progressText->outlineColor = UiTheme::kOutline;
}

// Splits the middle column into two icon-and-number pairs. With half = 180, the health icon covers
// -180 to -126 and its text -126 to 0; the damage icon covers 8 to 62 and its text 62 to 188. The
// extra 8 separates the pairs and pushes the last text past the column's edge at 180, just short
// of the buy button at 190.
void BuildStats(engine::SceneObject& card, CharacterCard& controller) {
    const float half = kMiddleWidth * 0.5f;
    controller.statsCaption =
        UiKit::Label(card, "StatsCaption", {{kMiddleX, kCaptionY}, {kMiddleWidth, 0.0f}}, Role::Body,
                     CharacterCard::kNextLevelCaption);
    controller.statsCaption->fontSize = UiTheme::kSmallestText;
    UiKit::OnOpaque(*controller.statsCaption);
    controller.statsCaption->color = kCaption;
    UiKit::Icon(card, "HealthIcon", {{kMiddleX - half + kStatIcon * 0.5f, kStatsY}, glm::vec2(kStatIcon)},
                "health");
    controller.healthText = InkLabel(
        card, "HealthText", {{kMiddleX - half * 0.5f + kStatIcon * 0.5f, kStatsY}, {half - kStatIcon, 0.0f}},
        kStatText, "-");
    UiKit::Icon(card, "DamageIcon", {{kMiddleX + kStatIcon * 0.5f + 8.0f, kStatsY}, glm::vec2(kStatIcon)},
                "sword", kDamageIcon);
    controller.damageText =
        InkLabel(card, "DamageText",
                 {{kMiddleX + half * 0.5f + kStatIcon * 0.5f + 8.0f, kStatsY}, {half - kStatIcon, 0.0f}},
                 kStatText, "-");
}

// The caption is left empty because the arrow, the coin and the price are laid on the button's
// face instead.
void BuildBuyButton(engine::SceneObject& card, CharacterCard& controller) {
    UiKit::ButtonRefs buy = UiKit::Button(card, "UpgradeButton", {{kBuyX, 0.0f}, kBuy}, UiTheme::kGo, "");
    controller.upgradeButton = buy.button;
    // Needs an Animated button, the default here, since a Plain one has an empty animation
    // reference. The callback outlives this function and refers to the controller itself, so the
    // CharacterCard must exist for as long as the button can be pressed.
    buy.animation->completeAction = [&controller] { controller.CallUpgrade(); };
    // Grey and faded while it cannot buy, as every screen says "cannot".
    buy.button->disabledTint = UiTheme::kCannot;
    engine::SceneObject& face = buy.button->object();
    UiKit::Icon(face, "UpgradeArrow", {{0.0f, 48.0f}, glm::vec2(64.0f)}, "upgrade");
    UiKit::Icon(face, "PriceCoin", {{-72.0f, -28.0f}, glm::vec2(58.0f)}, "coin");
    controller.upgradeCostText =
        UiKit::Label(face, "PriceText", {{26.0f, -26.0f}, {160.0f, 0.0f}}, Role::Button, "0");
    controller.upgradeCostText->fontSize = kPriceText;
}

void BuildLock(engine::SceneObject& card, CharacterCard& controller) {
    // Covers the whole card and takes its taps: a locked type cannot be bought. Only the portrait and
    // the button are shaded; the name, the stats and their caption read as on any card, and the hint
    // takes the progress bar's place, which a locked type has not started on.
    engine::Ref<engine::Image> cover = UiKit::Inset(card, "LockOverlay", {{0.0f, 0.0f}, kCard});
    // Zero alpha leaves the card readable through the cover, while raycastTarget still lets it
    // catch the presses meant for the buy button.
    cover->color = glm::vec4(0.0f);
    cover->raycastTarget = true;
    engine::SceneObject& lock = cover->object();
    // Both shades use the portrait well's height of 264, so the one over the 200-high button
    // reaches 32 past it above and below.
    for (const auto& [name, x, width] : {std::tuple{"LockPortraitShade", kPortraitX, kPortraitWell.x},
                                         std::tuple{"LockButtonShade", kBuyX, kBuy.x}}) {
        engine::Ref<engine::Image> shade = UiKit::Inset(lock, name, {{x, 0.0f}, {width, kPortraitWell.y}});
        shade->color = kLockShade;
        shade->shape.cornerRadius = UiTheme::kButtonCornerRadius;
    }
    UiKit::Icon(lock, "LockIcon", {{kPortraitX, 10.0f}, glm::vec2(150.0f)}, "lock");
    engine::Ref<engine::Image> pill = UiKit::Inset(lock, "LockHintPill", {{kMiddleX, kBarY}, kBar});
    pill->color = kLockHint;
    pill->shape.cornerRadius = kBar.y * 0.5f;
    engine::Ref<engine::Text> hint = UiKit::Label(pill->object(), "LockHint", {{0.0f, 2.0f}, {kBar.x, 0.0f}},
                                                  Role::Body, "MERGE TO UNLOCK");
    hint->fontSize = UiTheme::kSmallestText;
    hint->color = UiTheme::kLightText;
    // The reference is to the cover, the parent of the shades, the icon and the hint, so switching
    // this one object shows or hides the whole lock.
    controller.lockObject = engine::Ref<engine::SceneObject>(lock);
    lock.SetActive(false);
}

// Puts one particle effect over the portrait and one over the buy button, each on an element of
// the same size as what it covers. They enter upgradeParticles in that order.
void BuildBursts(engine::SceneObject& card, CharacterCard& controller) {
    const auto burst = [&](const char* name, glm::vec2 at, glm::vec2 size, glm::vec4 colour) {
        auto& effect = UiKit::Element(card, name, {at, size}).AddComponent<engine::ParticleEffect>();
        effect.startColor = colour;
        effect.duration = kBurstSeconds;
        controller.upgradeParticles.emplace_back(effect);
    };
    burst("PortraitBurst", {kPortraitX, 0.0f}, kPortraitWell, UiTheme::kGold);
    burst("ButtonBurst", {kBuyX, 0.0f}, kBuy, UiTheme::kLightText);
}

CharacterCard& BuildCard(engine::SceneObject& content, CharacterData& type, std::size_t index) {
    // The content's origin is its top edge and y grows upwards, so cards go down in negative steps
    // of 300 + 24 = 324, measured to their centres: card 0 is at -24 - 150 = -174 and card 1 at
    // -498.
    const float y = -kCardGap - (kCard.y + kCardGap) * static_cast<float>(index) - kCard.y * 0.5f;
    engine::Ref<engine::Image> back =
        UiKit::Panel(content, "Card" + type.c_name, {{0.0f, y}, kCard, {0.5f, 1.0f}}, kCardColour);
    back->shape.shadow = UiTheme::kButtonShadow;
    back->shape.topBand = 0.0f;
    back->raycastTarget = false;  // the list is dragged through the cards
    engine::SceneObject& card = back->object();
    // Centred frame for the card's parts.
    card.GetComponent<engine::RectTransform>()->pivot = glm::vec2(0.5f);
    // Place put the pivot at the anchor, the content's top edge. With the pivot now in the card's
    // middle, y has to mean the distance to the card's centre, which is why half a card's height
    // is part of it.
    card.GetComponent<engine::RectTransform>()->anchoredPosition.y = y;
    auto& controller = card.AddComponent<CharacterCard>();
    // The card refers to the caller's CharacterData, so that object must outlive the panel.
    controller.data = &type;

    engine::Ref<engine::Image> well = UiKit::Inset(card, "PortraitWell", {{kPortraitX, 0.0f}, kPortraitWell});
    well->color = kPortraitBack;
    // Taking 12 off both sides leaves a rim of 6 pixels of the well around the portrait's frame.
    controller.characterImage = UiKit::Icon(
        card, "Portrait", {{kPortraitX, 0.0f}, kPortraitWell - glm::vec2(12.0f)}, type.characterSprite);
    controller.nameText =
        InkLabel(card, "Name", {{kMiddleX, kNameY}, {kMiddleWidth, 0.0f}}, kNameText, type.c_name);
    BuildProgress(card, controller);
    BuildStats(card, controller);
    BuildBuyButton(card, controller);
    BuildBursts(card, controller);
    // Built after the other parts, so the cover follows everything it has to lie over.
    BuildLock(card, controller);
    return controller;
}

// Adds the cards in the order of `cards`, whose entries must not be null, since each is
// dereferenced. An empty vector gives a list without cards.
void BuildList(engine::SceneObject& holder, UpgradePanel& panel, const std::vector<CharacterData*>& cards) {
    engine::Ref<engine::Image> well = UiKit::Inset(holder, "UpgradeList", {{0.0f, kListY}, kList});
    well->raycastTarget = true;  // the list is dragged anywhere inside it
    auto& view = well->object().AddComponent<engine::ScrollView>();
    // One gap above each card and one below the last: three cards need 24 + 3 * 324 = 996. This
    // must use the same step as BuildCard, or the last card is cut off or followed by empty space.
    const float height = kCardGap + (kCard.y + kCardGap) * static_cast<float>(cards.size());
    // Anchored at the well's top middle, so that extra height goes downwards and the first card
    // starts in view.
    engine::SceneObject& content =
        UiKit::Element(well->object(), "UpgradeCards", {{0.0f, 0.0f}, {kList.x, height}, {0.5f, 1.0f}});
    auto* rect = content.GetComponent<engine::RectTransform>();
    view.content = engine::Ref<engine::RectTransform>(rect);
    panel.scrollContent = engine::Ref<engine::RectTransform>(rect);
    panel.scrollRect = engine::Ref<engine::ScrollView>(view);
    for (std::size_t i = 0; i < cards.size(); ++i)
        panel.characterUpradeCards.emplace_back(BuildCard(content, *cards[i], i));
}

void BuildHeader(engine::SceneObject& holder, UpgradePanel& panel) {
    // Shifted left to make room for the close button: the title's box ends at -60 + 350 = 290, and
    // the button begins at 395 - 75 = 320.
    UiKit::Label(holder, "UpgradeTitle", {{-60.0f, kTitleY}, {700.0f, 0.0f}}, Role::Title, "UPGRADES");
    UiKit::ButtonRefs close =
        UiKit::Button(holder, "UpgradeClose", {kClosePlace, kClose}, UiTheme::kOpponent, "");
    // As with the buy button, the callback keeps a reference to the panel, which therefore has to
    // outlive the button.
    close.animation->completeAction = [&panel] { panel.Hide(); };
    UiKit::Icon(close.button->object(), "UpgradeCloseIcon", {{0.0f, 6.0f}, glm::vec2(96.0f)}, "close");
    panel.closeButton = close.button;
    engine::Ref<engine::Image> wallet =
        UiKit::Panel(holder, "UpgradeWallet", {{0.0f, kWalletY}, kWallet}, kWalletBack);
    wallet->shape.topBand = 0.0f;
    wallet->shape.shadow = 0.0f;
    UiKit::Icon(wallet->object(), "UpgradeWalletCoin", {{-150.0f, 0.0f}, glm::vec2(84.0f)}, "coin");
    panel.walletText = UiKit::Label(wallet->object(), "UpgradeWalletText", {{40.0f, 0.0f}, {300.0f, 0.0f}},
                                    Role::Number, "0");
    panel.walletText->fontSize = 72.0f;
}

}  // namespace

UpgradePanel& UpgradePanelBuilder::Build(engine::Scene& scene, const std::vector<CharacterData*>& cards) {
    // The cards are wired before any of them wakes.
    engine::Scene::BuildScope scope(scene);
    engine::SceneObject& canvas = UiKit::Screen(scene, "UpgradePanel", UiTheme::kUpgradeOrder);
    // The controller sits on the canvas, not on the root that is switched off below, so hiding the
    // popup leaves the controller's own object active.
    auto& panel = canvas.AddComponent<UpgradePanel>();
    engine::SceneObject& root = UiKit::Backdrop(canvas, "UpgradeParent")->object();
    engine::SceneObject& holder = UiKit::Panel(root, "UpgradeHolder", {{0.0f, kHolderY}, kHolder})->object();
    panel.panel = engine::Ref<engine::SceneObject>(root);
    panel.holder = engine::Ref<engine::SceneObject>(holder);
    BuildHeader(holder, panel);
    BuildList(holder, panel, cards);
    root.SetActive(false);
    // Runs after both builders have filled in the panel's references; a widget forgotten there
    // stops the build with its name instead of failing later in use.
    if (const std::string missing = panel.MissingWidget(); !missing.empty())
        throw std::logic_error("the upgrade panel was built without its " + missing);
    return panel;
}
