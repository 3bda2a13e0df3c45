#include "game/authoring/ui/HudBuilder.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PanelOpacity.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/HardLevelData.h"
#include "game/ui/NewFeature.h"
#include "game/ui/UIManager.h"

namespace {

using Role = UiKit::TextRole;
using Place = UiKit::Place;

// The top bar keeps to the sky above the castle; the board starts about 700 px down.
constexpr float kMargin = 30.0f;
constexpr glm::vec2 kPill{300.0f, 110.0f};
constexpr glm::vec2 kBadge{400.0f, 130.0f};
constexpr float kSecondRow = -170.0f;
constexpr glm::vec2 kDuelBar{420.0f, 64.0f};
constexpr float kDuelDisc = 120.0f;
constexpr glm::vec2 kCounterBox{280.0f, 150.0f};
constexpr glm::vec4 kBar{0.09f, 0.11f, 0.2f, 0.82f};  // dark glass over the sky
// Under the power row and the tutorial's instruction box (down to 580), over the board's far edge.
constexpr float kTurnBannerY = -600.0f;
// The power row's top edge: in the sky under the castle, clear of the board on every board size
// and of the tray, which a finger reaches into for its pieces.
constexpr float kPowerRowY = -380.0f;
constexpr glm::vec2 kPowerRow{1080.0f, 160.0f};
constexpr glm::vec2 kBanner{900.0f, 170.0f};
// Between the board and the tray.
constexpr float kWaitBannerY = 330.0f;

constexpr glm::vec4 kWaitColour{0.2f, 0.22f, 0.3f, 0.95f};
constexpr glm::vec2 kFinalBanner{960.0f, 220.0f};
constexpr glm::vec4 kFinalColour{0.85f, 0.33f, 0.1f, 1.0f};
constexpr glm::vec4 kWarningColour{0.8f, 0.12f, 0.1f, 1.0f};
// The settings button keeps to the top corner under the moves counter, over the sky.
constexpr glm::vec2 kSettingsButton{140.0f, 140.0f};
constexpr float kSettingsRow = kSecondRow - 180.0f;
// The feature strip sits under the wallet, across from the moves counter, before the castle's flag;
// it is opaque, so the flag does not show through it. The powers fill in its features (PowerBuilder).
constexpr glm::vec2 kFeatureStrip{300.0f, 210.0f};
constexpr glm::vec4 kFeatureBack{0.09f, 0.11f, 0.2f, 1.0f};
constexpr float kFeatureFill[NewFeature::kSteps] = {0.33f, 0.66f, 1.0f};
// Easy, Hard and SuperHard: the level badge warms up and the label reddens with the hardness.
const char* const kBadgePictures[] = {"hardness_easy", "hardness_hard", "hardness_superhard"};
constexpr HardLevelData::Font kLevelFonts[] = {{UiTheme::kLightText, UiTheme::kOutline},
                                               {{1.0f, 0.93f, 0.6f, 1.0f}, {0.35f, 0.12f, 0.02f, 1.0f}},
                                               {{1.0f, 0.8f, 0.75f, 1.0f}, {0.4f, 0.02f, 0.02f, 1.0f}}};

engine::Ref<engine::Text> Counter(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, const std::string& picture, glm::vec4 colour) {
    engine::SceneObject& pill = UiKit::Panel(parent, name, {position, kPill, anchor}, kBar)->object();
    UiKit::Icon(pill, name + "Icon", {{16.0f, 0.0f}, {90.0f, 90.0f}, UiKit::kLeft}, picture, colour);
    auto label =
        UiKit::Label(pill, name + "Text", {{116.0f, 0.0f}, {170.0f, 0.0f}, UiKit::kLeft}, Role::Number, "0");
    label->alignment = engine::Text::Align::Left;
    return label;
}

engine::SceneObject& Banner(engine::SceneObject& parent, const std::string& name, glm::vec2 size,
                            glm::vec4 colour, const std::string& caption, const std::string& icon) {
    auto panel = UiKit::Panel(parent, name, {{0.0f, 0.0f}, size}, colour);
    // A banner passing over the power buttons must not take their taps.
    panel->raycastTarget = false;
    engine::SceneObject& banner = panel->object();
    UiKit::Label(banner, name + "Text", {{0.0f, 0.0f}, {size.x - 260.0f, 0.0f}}, Role::Title, caption);
    // The icons keep to the ends, clear of the caption.
    const float iconX = size.x * 0.5f - 65.0f;
    for (float side : {-1.0f, 1.0f})
        UiKit::Icon(banner, name + "Icon", {{side * iconX, 0.0f}, {96.0f, 96.0f}}, icon);
    return banner;
}

void BuildTopBar(engine::SceneObject& hud, UIManager& ui) {
    ui.coinTexts.push_back(
        Counter(hud, "Wallet", UiKit::kTopLeft, {kMargin, -kMargin}, "coin", glm::vec4(1.0f)));
    ui.trophyTexts.push_back(
        Counter(hud, "Trophies", UiKit::kTopRight, {-kMargin, -kMargin}, "trophy", glm::vec4(1.0f)));
    auto badge =
        UiKit::Panel(hud, "LevelBadge", {{0.0f, -kMargin * 0.5f}, kBadge, UiKit::kTop}, glm::vec4(1.0f));
    badge->sprite = kBadgePictures[0];
    auto level = UiKit::Label(badge->object(), "LevelText", {{0.0f, 0.0f}, kBadge}, Role::Number, "Level 1");
    ui.LevelNumberTexts.push_back(level);
    auto& styling = UiKit::Element(hud, "HardLevelData", {}).AddComponent<HardLevelData>();
    styling.infos.push_back({badge, {std::begin(kBadgePictures), std::end(kBadgePictures)}});
    styling.textinfos.push_back({level, {std::begin(kLevelFonts), std::end(kLevelFonts)}});
    ui.hardnessdata = engine::Ref<HardLevelData>(styling);
}

// The duel bar (the two sides' colours meeting at a disc in the colour of the side that moves) and
// the moves counter box beside it. The counter shows
// the coming move in advance on the opponent's turn, so the plain moves-left label stays out of view
// rather than show a second, different number.
void BuildMoves(engine::SceneObject& hud, UIManager& ui) {
    engine::SceneObject& bar =
        UiKit::Element(hud, "ProgressBar", {{0.0f, kSecondRow}, kDuelBar, UiKit::kTop});
    const float half = kDuelBar.x * 0.5f;
    UiKit::Panel(bar, "PlayerSide", {{-half * 0.5f, 0.0f}, {half, kDuelBar.y}}, UiTheme::kPlayer);
    UiKit::Panel(bar, "OpponentSide", {{half * 0.5f, 0.0f}, {half, kDuelBar.y}}, UiTheme::kOpponent);
    auto disc = UiKit::Panel(bar, "TurnMarker", {{0.0f, 0.0f}, glm::vec2(kDuelDisc)}, UiTheme::kPanel);
    disc->shape.cornerRadius = kDuelDisc * 0.5f;
    UiKit::Icon(disc->object(), "TurnMarkerIcon", {{0.0f, 0.0f}, glm::vec2(kDuelDisc * 0.6f)}, "sword");
    ui.turnMarker = disc;
    ui.turnMarkerColours = {UiTheme::kPlayer, UiTheme::kOpponent};
    ui.progressBar = engine::Ref<engine::SceneObject>(bar);

    engine::SceneObject& box =
        UiKit::Panel(hud, "MovesCounter", {{-kMargin, kSecondRow + 40.0f}, kCounterBox, UiKit::kTopRight})
            ->object();
    UiKit::Label(box, "MovesCaption", {{0.0f, 40.0f}, {kCounterBox.x, 0.0f}}, Role::Body, "MOVES");
    ui.playerCount = UiKit::Label(box, "MovesCount", {{0.0f, -22.0f}, {kCounterBox.x, 0.0f}}, Role::Number);
    ui.movesText = UiKit::Label(box, "MovesLeft", {{0.0f, -22.0f}, {kCounterBox.x, 0.0f}}, Role::Number);
    ui.movesText->object().SetActive(false);
}

// Its press opens the settings popup, whose builder gives it the action: the punch is feedback enough,
// so the popup follows at once.
void BuildSettingsButton(engine::SceneObject& hud, UIManager& ui) {
    UiKit::ButtonRefs open = UiKit::Button(
        hud, "SettingsButton", {{-kMargin, kSettingsRow}, kSettingsButton, UiKit::kTopRight}, kBar, "");
    open.animation->delay = 0.0f;
    UiKit::Icon(open.button->object(), "SettingsIcon", {{0.0f, UiTheme::kButtonEdge * 0.5f}, {96.0f, 96.0f}},
                "settings");
    ui.settingsButton = open.button;
}

// Empty here: the power-up buttons are filled in from the content.
void BuildPowerRow(engine::SceneObject& canvas, UIManager& ui) {
    engine::SceneObject& row =
        UiKit::Element(canvas, "PowerRow", {{0.0f, kPowerRowY}, kPowerRow, UiKit::kTop});
    row.AddComponent<engine::PanelOpacity>();
    ui.powerRow = engine::Ref<engine::SceneObject>(row);
}

void BuildBanners(engine::SceneObject& hud, UIManager& ui) {
    engine::SceneObject& turn = UiKit::Element(hud, "TurnInfo", {{0.0f, kTurnBannerY}, kBanner, UiKit::kTop});
    Banner(turn, "PlayerTurn", kBanner, UiTheme::kPlayer, "YOUR TURN", "account").SetActive(false);
    Banner(turn, "OpponentTurn", kBanner, UiTheme::kOpponent, "ENEMY TURN", "sword").SetActive(false);
    ui.TurnInfo = engine::Ref<engine::RectTransform>(turn.GetComponent<engine::RectTransform>());

    engine::SceneObject& wait =
        UiKit::Element(hud, "WaitInfo", {{0.0f, kWaitBannerY}, kBanner, UiKit::kBottom});
    Banner(wait, "WaitBanner", kBanner, kWaitColour, "WAIT...", "timer-sand");
    ui.waitInfo = engine::Ref<engine::PanelOpacity>(wait.AddComponent<engine::PanelOpacity>());
    wait.SetActive(false);

    engine::SceneObject& final =
        UiKit::Element(hud, "FinalBattle", {{0.0f, UIManager::kFinalBannerPark * 1920.0f}, kFinalBanner});
    Banner(final, "FinalBattleBanner", kFinalBanner, kFinalColour, "FINAL BATTLE!", "sword");
    ui.FinalBattle = engine::Ref<engine::RectTransform>(final.GetComponent<engine::RectTransform>());
}

// The level clock: available to a timed level, not shown by the turn-based one.
void BuildClock(engine::SceneObject& hud, UIManager& ui) {
    engine::SceneObject& clock =
        UiKit::Panel(hud, "TimeHolder", {{kMargin, kSecondRow + 40.0f}, kCounterBox, UiKit::kTopLeft}, kBar)
            ->object();
    UiKit::Icon(clock, "TimeIcon", {{16.0f, 0.0f}, {80.0f, 80.0f}, UiKit::kLeft}, "timer");
    ui.currentTime =
        UiKit::Label(clock, "CurrentTime", {{40.0f, 0.0f}, {200.0f, 0.0f}}, Role::Number, "00:00");
    ui.originalColor = ui.currentTime->color;
    ui.timeHolder = engine::Ref<engine::SceneObject>(clock);
    clock.SetActive(false);

    engine::SceneObject& warning =
        UiKit::Panel(hud, "TimeWarning", {{0.0f, 0.0f}, {760.0f, 200.0f}}, kWarningColour)->object();
    UiKit::Label(warning, "TimeWarningText", {{0.0f, 0.0f}, {700.0f, 0.0f}}, Role::Title, "20 SECONDS!");
    ui.timeWarning = engine::Ref<engine::PanelOpacity>(warning.AddComponent<engine::PanelOpacity>());
    warning.SetActive(false);
}

void BuildOutOfSpace(engine::SceneObject& hud, UIManager& ui) {
    engine::SceneObject& overlay = UiKit::Element(hud, "OutSpace", {{0.0f, 0.0f}, {1080.0f, 1920.0f}});
    engine::SceneObject& backdrop = UiKit::Backdrop(overlay, "OutSpaceBG")->object();
    ui.OutSpaceBG = engine::Ref<engine::PanelOpacity>(backdrop.AddComponent<engine::PanelOpacity>());
    // The holder rests where its sibling OutSpaceStart is.
    engine::SceneObject& start = UiKit::Element(overlay, "OutSpaceStart", {{0.0f, 200.0f}, {10.0f, 10.0f}});
    engine::SceneObject& holder =
        UiKit::Panel(overlay, "Holder", {{0.0f, 200.0f}, {860.0f, 360.0f}})->object();
    UiKit::Label(holder, "OutSpaceText", {{0.0f, 0.0f}, {800.0f, 0.0f}}, Role::Title, "NO SPACE LEFT!");
    ui.OutSpaceStart = engine::Ref<engine::RectTransform>(start.GetComponent<engine::RectTransform>());
    ui.Holder = engine::Ref<engine::RectTransform>(holder.GetComponent<engine::RectTransform>());
    ui.OutSpaceGameobject = engine::Ref<engine::SceneObject>(overlay);
}

// Goal icons under the top bar; no level of this game sets goals, so they stay hidden.
void BuildGoals(engine::SceneObject& hud, UIManager& ui) {
    constexpr float kGoalY = kSecondRow - 130.0f;
    engine::SceneObject& start =
        UiKit::Element(hud, "GoalStart", {{0.0f, kGoalY}, {10.0f, 10.0f}, UiKit::kTop});
    engine::SceneObject& goals =
        UiKit::Element(hud, "Goals", {{0.0f, kGoalY}, {330.0f, 100.0f}, UiKit::kTop});
    for (int i = 0; i < 3; ++i) {
        auto goal = UiKit::Icon(goals, "Goal",
                                {{-110.0f + 110.0f * static_cast<float>(i), 0.0f}, {90.0f, 90.0f}}, "star");
        goal->object().SetActive(false);
        ui.goalRemaining.push_back(goal);
    }
    ui.goalStartPosition = engine::Ref<engine::RectTransform>(start.GetComponent<engine::RectTransform>());
    ui.goalParentTransform = engine::Ref<engine::RectTransform>(goals.GetComponent<engine::RectTransform>());
}

// "NEXT POWER", then the road to it: the three levels before it with a star on each one reached,
// and at the road's end the power's picture over the level that brings it.
void BuildFeatureStrip(engine::SceneObject& hud, UIManager& ui) {
    auto panel = UiKit::Panel(hud, "NewFeature",
                              {{kMargin, kSecondRow + 40.0f}, kFeatureStrip, UiKit::kTopLeft}, kFeatureBack);
    engine::SceneObject& strip = panel->object();
    panel->shape.topBand = 0.0f;
    auto& feature = strip.AddComponent<NewFeature>();
    auto caption = UiKit::Label(strip, "FeatureCaption", {{0.0f, 70.0f}, {kFeatureStrip.x - 20.0f, 0.0f}},
                                Role::Body, "NEXT POWER");
    caption->fontSize = UiTheme::kSmallestText;
    caption->bold = true;
    caption->color = UiTheme::kGold;
    constexpr float kRoadY = 8.0f;
    constexpr float kNumbersY = -52.0f;
    constexpr float kNumberText = 42.0f;
    constexpr glm::vec2 kTrack{180.0f, 20.0f};
    constexpr glm::vec2 kTrackAt{-45.0f, kRoadY};
    constexpr float kFeatureX = 108.0f;
    feature.featureImage = UiKit::Icon(strip, "FeatureImage", {{kFeatureX, kRoadY}, {78.0f, 78.0f}}, "lock");
    feature.unlockLevelText =
        UiKit::Label(strip, "FeatureUnlockLevel", {{kFeatureX, kNumbersY}, {80.0f, 0.0f}}, Role::Body);
    feature.unlockLevelText->fontSize = kNumberText;
    feature.unlockLevelText->bold = true;
    feature.unlockLevelText->color = UiTheme::kGold;
    auto track = UiKit::Inset(strip, "FeatureTrack", {kTrackAt, kTrack});
    auto fill = UiKit::Panel(strip, "FeatureBar", {kTrackAt, kTrack}, UiTheme::kGo);
    for (auto* bar : {track.Get(), fill.Get()}) bar->shape.cornerRadius = kTrack.y * 0.5f;
    fill->shape.shadow = 0.0f;
    fill->shape.topBand = 0.0f;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    feature.progressbar = fill;
    for (int k = 0; k < NewFeature::kSteps; ++k) {
        // Tick k sits where the bar ends once step k is reached, its level under it.
        const float x = kTrackAt.x + kTrack.x * (kFeatureFill[k] - 0.5f);
        auto label = UiKit::Label(strip, "FeatureLevel", {{x, kNumbersY}, {56.0f, 0.0f}}, Role::Body);
        label->fontSize = kNumberText;
        label->bold = true;
        label->color = UiTheme::kLightText;
        feature.levelTexts.push_back(label);
        auto tick = UiKit::Icon(strip, "FeatureTick", {{x, kRoadY}, {46.0f, 46.0f}}, "star");
        feature.ticks.emplace_back(tick->object());
    }
    feature.FillAmount.assign(std::begin(kFeatureFill), std::end(kFeatureFill));
    UiKit::RequireWidgets("feature strip", feature.MissingReferences());
    ui.newFeature = engine::Ref<NewFeature>(feature);
    strip.SetActive(false);
}

}  // namespace

UIManager& HudBuilder::Build(engine::Scene& scene) {
    auto& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
    engine::SceneObject& hud = UiKit::Screen(scene, "Hud", UiTheme::kHudOrder);
    BuildTopBar(hud, ui);
    BuildMoves(hud, ui);
    BuildClock(hud, ui);
    BuildGoals(hud, ui);
    BuildFeatureStrip(hud, ui);
    BuildSettingsButton(hud, ui);
    BuildPowerRow(UiKit::Screen(scene, "HudPowers", UiTheme::kPowerRowOrder), ui);
    BuildBanners(hud, ui);
    BuildOutOfSpace(hud, ui);
    UiKit::RequireWidgets("HUD", ui.MissingReferences());
    return ui;
}
