#include "game/authoring/ui/MapBuilder.h"

#include <array>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/authoring/TemplateKit.h"
#include "game/authoring/ui/UiKit.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/MapPoints.h"
#include "game/ui/MatchmakingScreen.h"

namespace {

constexpr glm::vec2 kCanvas{1080.0f, 1920.0f};
// The top bar's band; the road is seen below it, its highest point (778 px over the centre) clear.
constexpr float kTopBand = 170.0f;

// The road winds up the meadow from the bottom of the screen; the current point is scrolled to
// where the first one sits. After the page's seven points come the next page's first five, always
// upcoming, so that the road ahead is seen from every point of a page: four above the current one,
// under the top bar, and a fifth when the strip is pulled down.
constexpr float kPointStep = 310.0f;
constexpr float kFirstPointY = -560.0f;
constexpr int kPointsAhead = 5;
constexpr std::array<float, 4> kRoadBends{0.0f, 270.0f, 0.0f, -270.0f};  // a page's bends, from point 0

constexpr std::array<glm::vec2, MapCanvas::kPagePoints + kPointsAhead> PointPlaces() {
    std::array<glm::vec2, MapCanvas::kPagePoints + kPointsAhead> places{};
    for (std::size_t p = 0; p < places.size(); ++p) {
        // Past the page's last point the road bends as the next page's does.
        const std::size_t onPage = p < MapCanvas::kPagePoints ? p : p - (MapCanvas::kPagePoints - 1);
        places[p] = {kRoadBends[onPage % kRoadBends.size()],
                     kFirstPointY + kPointStep * static_cast<float>(p)};
    }
    return places;
}
constexpr std::array<glm::vec2, MapCanvas::kPagePoints + kPointsAhead> kPointPlaces = PointPlaces();
constexpr int kRoadDotsPerStretch = 4;
constexpr float kRoadDot = 42.0f;
constexpr float kPoint = 150.0f;
constexpr float kCurrentPoint = 196.0f;
constexpr float kGlow = 300.0f;
constexpr float kPulse = 240.0f;
constexpr float kPulseScale = 1.12f;
constexpr float kPulseTime = 0.6f;
// Under the current point, clear of the points beside it.
constexpr glm::vec2 kBattleButton{300.0f, 150.0f};
constexpr glm::vec2 kBattleButtonOffset{0.0f, -185.0f};
constexpr float kBadge = 96.0f;
// A flying coin takes off at four times this and grows to ten times on the way.
constexpr float kCoinIcon = 12.0f;
constexpr float kCoinTakeOffScale = 4.0f;

constexpr glm::vec4 kMeadow{0.45f, 0.68f, 0.33f, 1.0f};
constexpr glm::vec4 kMeadowPatch{0.39f, 0.62f, 0.29f, 1.0f};
constexpr glm::vec4 kRoad{0.93f, 0.84f, 0.62f, 1.0f};
constexpr glm::vec4 kPassed{0.32f, 0.62f, 0.27f, 1.0f};
constexpr glm::vec4 kUpcoming{0.55f, 0.57f, 0.6f, 0.5f};
constexpr glm::vec4 kGlowColour{1.0f, 0.92f, 0.45f, 0.45f};
constexpr glm::vec4 kPulseColour{0.231f, 0.490f, 0.867f, 0.55f};
constexpr glm::vec4 kBar{0.16f, 0.2f, 0.26f, 0.85f};
constexpr glm::vec4 kBand{0.24f, 0.42f, 0.2f, 1.0f};

using Role = UiKit::TextRole;

engine::Ref<engine::Image> Disc(engine::SceneObject& parent, std::string name, float size, glm::vec4 colour,
                                float edge) {
    engine::Ref<engine::Image> disc =
        UiKit::Panel(parent, std::move(name), {{0.0f, 0.0f}, glm::vec2(size)}, colour);
    disc->shape.cornerRadius = size * 0.5f;
    disc->shape.topBand = 0.0f;
    disc->shape.bottomEdge = edge;
    disc->raycastTarget = false;
    return disc;
}

engine::SceneObject& State(engine::SceneObject& point, std::string name, float size, glm::vec4 colour) {
    engine::SceneObject& state = UiKit::Element(point, std::move(name), {{0.0f, 0.0f}, glm::vec2(size)});
    Disc(state, "Disc", size, colour, UiTheme::kButtonEdge);
    return state;
}

void BuildPoint(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = glm::vec2(kCurrentPoint);
    auto& point = root.AddComponent<MapPoints>();
    // The whole point is the target of a tap; it draws nothing itself.
    auto& hit = root.AddComponent<engine::Image>();
    hit.color = glm::vec4(0.0f);
    point.button = engine::Ref<engine::Button>(root.AddComponent<engine::Button>());

    engine::SceneObject& passed = State(root, "Passed", kPoint, kPassed);
    UiKit::Icon(passed, "PassedStar", {{52.0f, 52.0f}, glm::vec2(70.0f)}, "star");
    engine::SceneObject& current = UiKit::Element(root, "Current", {{0.0f, 0.0f}, glm::vec2(kCurrentPoint)});
    engine::Ref<engine::Image> pulse = Disc(current, "Pulse", kPulse, kPulseColour, 0.0f);
    pulse->shape.shadow = 0.0f;
    engine::Tweens::ScaleTo(pulse->transform(), kPulseScale, kPulseTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::Loop::Yoyo);
    Disc(current, "Disc", kCurrentPoint, UiTheme::kGold, UiTheme::kButtonEdge);
    engine::SceneObject& upcoming = State(root, "Upcoming", kPoint, kUpcoming);
    UiKit::Icon(upcoming, "UpcomingLock", {{50.0f, -50.0f}, glm::vec2(64.0f)}, "lock");
    point.stateObjects = {engine::Ref<engine::SceneObject>(passed), engine::Ref<engine::SceneObject>(current),
                          engine::Ref<engine::SceneObject>(upcoming)};
    point.levelText = UiKit::Label(root, "PointLevel", {{0.0f, 6.0f}, {kCurrentPoint, 0.0f}}, Role::Number);
}

// Over the map, under the screens that open over it.
void BuildCoin(engine::SceneObject& root) {
    TemplateKit::FlyingCoin(root, kCoinIcon, kCoinTakeOffScale, UiTheme::kMapOrder);
}

void BuildMeadow(engine::SceneObject& scroll) {
    // Darker patches scroll with the road, so the ground is seen to move.
    constexpr std::array<glm::vec4, 7> kPatches{{{-300.0f, -300.0f, 520.0f, 380.0f},
                                                 {320.0f, 300.0f, 460.0f, 420.0f},
                                                 {-280.0f, 900.0f, 560.0f, 360.0f},
                                                 {300.0f, 1500.0f, 480.0f, 400.0f},
                                                 {-320.0f, 2100.0f, 500.0f, 380.0f},
                                                 {300.0f, 2700.0f, 540.0f, 400.0f},
                                                 {-280.0f, 3300.0f, 520.0f, 360.0f}}};
    for (std::size_t i = 0; i < kPatches.size(); ++i) {
        const glm::vec4 patch = kPatches[i];
        engine::Ref<engine::Image> image =
            UiKit::Inset(scroll, "MeadowPatch" + std::to_string(i), {{patch.x, patch.y}, {patch.z, patch.w}});
        image->color = kMeadowPatch;
        image->shape.cornerRadius = patch.w * 0.5f;
    }
    for (std::size_t i = 0; i + 1 < kPointPlaces.size(); ++i) {
        for (int d = 1; d <= kRoadDotsPerStretch; ++d) {
            const float t = static_cast<float>(d) / static_cast<float>(kRoadDotsPerStretch + 1);
            const glm::vec2 at = glm::mix(kPointPlaces[i], kPointPlaces[i + 1], t);
            engine::Ref<engine::Image> dot = UiKit::Inset(
                scroll, "RoadDot" + std::to_string(i) + "_" + std::to_string(d), {at, glm::vec2(kRoadDot)});
            dot->color = kRoad;
            dot->shape.cornerRadius = kRoadDot * 0.5f;
        }
    }
}

void BuildBattleButton(engine::SceneObject& scroll, MapCanvas& map) {
    UiKit::ButtonRefs battle =
        UiKit::Button(scroll, "BattleButton", {{0.0f, 0.0f}, kBattleButton}, UiTheme::kGo, "PLAY");
    battle.animation->completeAction = [&map] { map.OnButtonClicked(); };
    engine::SceneObject& button = battle.button->object();
    engine::Ref<engine::Image> badge = Disc(button, "BattleBadge", kBadge, UiTheme::kPlayer, 0.0f);
    badge->object().GetComponent<engine::RectTransform>()->anchoredPosition = {kBattleButton.x * 0.5f,
                                                                               kBattleButton.y * 0.5f};
    map.battleText =
        UiKit::Label(button, "BattleLevel",
                     {{kBattleButton.x * 0.5f, kBattleButton.y * 0.5f}, {kBadge * 1.6f, 0.0f}}, Role::Button);
    map.battleButtonOffset = kBattleButtonOffset;
}

// One row along the top, in a band of its own above the road: the wallet, the army and the rank.
void BuildTopBar(engine::SceneObject& panel, MapCanvas& map) {
    constexpr float kHeight = 140.0f;
    constexpr float kTop = -(kTopBand - kHeight) * 0.5f;
    engine::Ref<engine::Image> band =
        UiKit::Panel(panel, "TopBand", {{0.0f, 0.0f}, {kCanvas.x, kTopBand}, UiKit::kTop}, kBand);
    band->shape.cornerRadius = 0.0f;
    band->shape.topBand = 0.0f;
    engine::Ref<engine::Image> counter =
        UiKit::Panel(panel, "CoinCounter", {{30.0f, kTop}, {400.0f, kHeight}, {0.0f, 1.0f}}, kBar);
    counter->shape.topBand = 0.0f;
    map.coinImage = engine::Ref<engine::SceneObject>(
        UiKit::Icon(counter->object(), "CoinIcon", {{16.0f, 0.0f}, glm::vec2(104.0f), {0.0f, 0.5f}}, "coin")
            ->object());
    map.coinText =
        UiKit::Label(counter->object(), "CoinText", {{56.0f, 0.0f}, {270.0f, 0.0f}}, Role::Number, "0");
    UiKit::ButtonRefs upgrade = UiKit::Button(
        panel, "UpgradeButton", {{70.0f, kTop}, {290.0f, kHeight}, UiKit::kTop}, UiTheme::kPlayer, "ARMY");
    upgrade.animation->completeAction = [&map] { map.OpenUpgrades(); };
    upgrade.label->object().GetComponent<engine::RectTransform>()->anchoredPosition.x = 34.0f;
    UiKit::Icon(upgrade.button->object(), "UpgradeIcon", {{-90.0f, 6.0f}, glm::vec2(76.0f)}, "upgrade");
    map.upgradeButton = upgrade.button;
    const UiKit::Place rank{{-30.0f, kTop}, {260.0f, kHeight}, {1.0f, 1.0f}};
    UiKit::ButtonRefs open =
        UiKit::Button(panel, "LeaderboardButton", rank, UiTheme::kTrophy, "RANK", UiKit::Pressing::Plain);
    map.leaderboardbutton = open.button;
    // Kept beside the open button with no action: the popup closes through its own button.
    UiKit::ButtonRefs close = UiKit::Button(panel, "LeaderboardCloseButton", rank, UiTheme::kPlain, "CLOSE",
                                            UiKit::Pressing::Plain);
    close.button->object().SetActive(false);
    map.leaderboardclosebutton = close.button;
}

}  // namespace

MapCanvas& MapBuilder::Build(engine::Scene& scene, MatchmakingScreen& matchmaking) {
    engine::SceneObject& canvas = UiKit::Screen(scene, "MapCanvas", UiTheme::kMapOrder);
    auto& map = canvas.AddComponent<MapCanvas>();
    map.matchmaking = engine::Ref<MatchmakingScreen>(matchmaking);
    // Child 0 is what the map shows; it takes every tap that misses its buttons.
    engine::Ref<engine::Image> ground = UiKit::Backdrop(canvas, "MapPanel");
    ground->color = kMeadow;
    engine::SceneObject& panel = ground->object();

    // The road is seen under the top bar, which it never runs beneath. The player may pull it to look
    // along it; let go, it springs back to where the map put it. The pull moves a holder of the
    // strip, so the map's own scroll is left alone, and the strip keeps the canvas's frame.
    const glm::vec2 road{kCanvas.x, kCanvas.y - kTopBand};
    engine::SceneObject& view = UiKit::Element(panel, "MapView", {{0.0f, 0.0f}, road, UiKit::kBottom});
    auto& drag = view.AddComponent<engine::ScrollView>();
    drag.movement = engine::ScrollView::Movement::Elastic;
    drag.inertia = false;
    engine::SceneObject& holder = UiKit::Element(view, "MapDrag", {{0.0f, 0.0f}, road, UiKit::kBottom});
    drag.content = engine::Ref<engine::RectTransform>(holder.GetComponent<engine::RectTransform>());
    engine::SceneObject& scroll =
        UiKit::Element(holder, "MapScroll", {{0.0f, 0.0f}, kCanvas, UiKit::kBottom});
    map.scrollObject = engine::Ref<engine::RectTransform>(scroll.GetComponent<engine::RectTransform>());
    BuildMeadow(scroll);
    for (std::size_t i = 0; i < kPointPlaces.size(); ++i) {
        engine::SceneObject& place =
            UiKit::Element(scroll, "MapPointPlace" + std::to_string(i), {kPointPlaces[i], glm::vec2(1.0f)});
        map.mapPointsTransform.emplace_back(place.GetComponent<engine::RectTransform>());
    }
    engine::Ref<engine::Image> glow = Disc(scroll, "Glow", kGlow, kGlowColour, 0.0f);
    glow->shape.shadow = 0.0f;
    map.glow = engine::Ref<engine::SceneObject>(glow->object());
    map.MapPointParent =
        engine::Ref<engine::SceneObject>(UiKit::Element(scroll, "MapPointParent", {{0.0f, 0.0f}, kCanvas}));
    map.mapPointTemplate = engine::Template("MapPoint", BuildPoint);
    map.coinModel = engine::Template("MapCoin", BuildCoin);
    BuildBattleButton(scroll, map);
    BuildTopBar(panel, map);

    if (const std::string missing = map.MissingWidget(); !missing.empty())
        throw std::logic_error("the map was built without its " + missing);
    return map;
}
