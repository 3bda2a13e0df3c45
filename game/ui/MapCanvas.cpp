/*
 * Builds the row of level points, marks the current one and plays the return from a finished
 * level. Initialise sets the map up by cloning the points, after which Init paints them and
 * MoveMapForce jumps the strip into place. ReInit is the later entry: it starts the coin shower
 * and, when the stored level differs from currentLevel, a routine that runs MoveMap and then Init.
 * Points, labels and scroll target are worked out from the stored level through Slot, so progress
 * has to be saved before ReInit is called. A click on the current point opens matchmaking.
 */
#include "game/ui/MapCanvas.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/audio/VibManagerScript.h"
#include "game/core/Coins.h"
#include "game/core/SavedProgress.h"
#include "game/level/LevelStartEvents.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/MapPoints.h"
#include "game/ui/MatchmakingScreen.h"
#include "game/ui/UpgradePanel.h"
#include "game/ui/leaderboard/Leaderboard.h"
#include "game/units/CharacterData.h"

namespace {

constexpr int kPageLevels = MapCanvas::kPagePoints - 1;
constexpr float kGlowTurnTime = 5.0f;
constexpr float kPointScaleTime = 0.3f;
constexpr float kCurrentPointScale = 1.07f;
constexpr float kBattleButtonTime = 0.2f;
constexpr float kScrollTime = 1.2f;
// After a result: the scroll starts, and a second later the points take their new looks.
constexpr float kAdvanceDelay = 2.0f;
constexpr float kRefreshAfterScroll = 1.0f;

// The coin shower: ten coins, one every 0.1 s, leaving 0.2 s after the shower starts, while the
// counter counts for 1 s from 0.7 s on.
constexpr float kShowerDelay = 1.5f;
constexpr int kShowerCoins = 10;
constexpr float kCoinGrowScale = 10.0f;
constexpr float kCounterDelay = 0.7f;
constexpr float kCounterTime = 1.0f;
constexpr float kCoinLandingPunch = 0.15f;
constexpr float kCoinLandingPunchTime = 0.1f;
constexpr int kCoinLandingVibrato = 0;  // no vibrato: one swing out and back over the whole punch
// The coins' path bends are in world units of this many reference pixels each.
constexpr float kPixelsPerUnit = 100.0f;
constexpr glm::vec2 kCoinBend1{1.5f, -2.0f};
constexpr glm::vec2 kCoinBend2{2.5f, -1.0f};

int StoredLevel() {
    return SavedProgress::LevelIndex();
}

}  // namespace

// The remainder alone would put levels 6 and 12 on point 0, but they belong on point 6, the end of
// their page. So 5 gives 5, 6 gives 6 and 7 gives 1, while 0 stays 0.
int MapCanvas::Slot(int level) {
    const int slot = level % kPageLevels;
    return slot == 0 && level != 0 ? kPageLevels : slot;
}

// Level minus slot is the index behind point 0. For level 7 the slot is 1, so point 0 reads 7 and
// point 1 reads 8; for level 6 the slot is 6 and point 6 reads 7.
int MapCanvas::PointLevelNumber(int level, int p) {
    return level - Slot(level) + p + 1;
}

void MapCanvas::OnEnable() {
    // Whoever starts a level, the board is not covered by the map.
    levelStarting = LevelStartEvents::Starting.Subscribe(*this, [this] { ShowPanel(false); });
    // Coins spent on an upgrade leave the counter behind the panel, which would show them still there.
    upgradeBought = CharacterData::OnDataUpdated.Subscribe(*this, [this] {
        if (auto* label = coinText.Get()) {
            // A count still running from the coin shower would write its own value over the new
            // total at its next step.
            engine::Tweens::Kill(*label);
            label->text = std::to_string(Coins::GetCoin());
        }
    });
}

void MapCanvas::OnDisable() {
    LevelStartEvents::Starting.Unsubscribe(levelStarting);
    CharacterData::OnDataUpdated.Unsubscribe(upgradeBought);
}

engine::SceneObject* MapCanvas::Panel() const {
    return object().ChildCount() > 0 ? &object().Child(0) : nullptr;
}

engine::SceneObject* MapCanvas::BattleButton() const {
    const auto* label = battleText.Get();
    return label ? label->object().Parent() : nullptr;
}

void MapCanvas::ShowPanel(bool shown) {
    if (auto* panel = Panel()) panel->SetActive(shown);
}

std::string MapCanvas::MissingWidget() const {
    if (!scrollObject) return "scrollObject";
    // Slots run from 0 to 6, so seven places are the minimum for TargetScrollY to index; more are
    // allowed.
    if (mapPointsTransform.size() < static_cast<std::size_t>(kPagePoints)) return "mapPointsTransform";
    if (!battleText) return "battleText";
    if (!MapPointParent) return "MapPointParent";
    if (!coinText) return "coinText";
    if (!glow) return "glow";
    if (!leaderboardbutton) return "leaderboardbutton";
    if (!coinImage) return "coinImage";
    if (!matchmaking) return "matchmaking";
    if (!upgradeButton) return "upgradeButton";
    if (!Panel()) return "the map panel";
    return {};
}

// Meant to run once: a second call would append another set of points and add a second listener
// and glow tween.
void MapCanvas::Initialise() {
    ShowPanel(true);
    // The counter is otherwise written only when a result is replayed: a returning player would see
    // an empty wallet.
    if (auto* label = coinText.Get()) label->text = std::to_string(Coins::GetCoin());
    if (auto* g = glow.Get()) {
        engine::Tweens::LocalRotateBy(g->transform(), {0.0f, 0.0f, 360.0f}, kGlowTurnTime)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::Loop::Restart);
    }
    // The popup's own reset hides the win screen's completion panel, and it is left through its close
    // button, so the button only shows the rank moved since the last look.
    if (auto* button = leaderboardbutton.Get()) {
        button->AddListener([this] {
            if (auto* board = Quillsend::FakeLeaderboard::Leaderboard::Instance())
                board->Show(oldRank, SavedProgress::Rank(), {});
            // Updated after Show, which needs the rank from the previous look to display the move.
            UPdateOldRank();
        });
    }
    startpos = scrollObject ? scrollObject->anchoredPosition : glm::vec2(0.0f);
    // Remembering the level here keeps the first ReInit from playing an advance unless the level
    // has changed since.
    currentLevel = StoredLevel();
    for (const auto& place : mapPointsTransform) {
        auto* parent = MapPointParent.Get();
        const auto* at = place.Get();
        if (!parent || !at) continue;
        engine::SceneObject& clone = scene().Instantiate(mapPointTemplate, &parent->transform());
        if (auto* rect = clone.GetComponent<engine::RectTransform>())
            rect->anchoredPosition = at->anchoredPosition;
        auto* point = clone.GetComponent<MapPoints>();
        if (!point) continue;
        mapPoints.emplace_back(*point);
        point->ForceSet(MapPoints::kUpcoming);
    }
    Init();
    MoveMapForce();
}

void MapCanvas::Init() {
    const int level = StoredLevel();
    const int s = Slot(level);
    for (int p = 0; p < static_cast<int>(mapPoints.size()); ++p) {
        MapPoints* point = mapPoints[static_cast<std::size_t>(p)].Get();
        if (!point) continue;
        if (auto* label = point->levelText.Get()) label->text = std::to_string(PointLevelNumber(level, p));
        // The points past the page only show the road ahead: upcoming, with no action.
        if (p >= kPagePoints) continue;
        // Cleared on each refresh, or the current point would gather one listener per Init and a
        // passed point would keep the click it had while current.
        if (auto* button = point->button.Get()) button->RemoveAllListeners();
        if (p == s) {
            PlaceCurrentPoint(*point);
        } else if (p < s) {
            point->Set(MapPoints::kPassed);
            // A point that was current until now still stands at 1.07 and has to come back to
            // normal size.
            engine::Tweens::ScaleTo(point->transform(), 1.0f, kPointScaleTime);
        } else {
            point->ForceSet(MapPoints::kUpcoming);
        }
    }
}

void MapCanvas::PlaceCurrentPoint(MapPoints& point) {
    const glm::vec2 at = point.object().GetComponent<engine::RectTransform>()->anchoredPosition;
    if (auto* g = glow.Get()) {
        if (auto* rect = g->GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
    }
    if (auto* button = point.button.Get()) button->AddListener([this] { OnButtonClicked(); });
    point.Set(MapPoints::kCurrent);
    engine::Tweens::ScaleTo(point.transform(), kCurrentPointScale, kPointScaleTime);
    // MoveMap shrinks the button to nothing before the scroll; this brings it back at the new
    // point.
    if (engine::SceneObject* battleButton = BattleButton()) {
        if (auto* rect = battleButton->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = at + battleButtonOffset;
        engine::Tweens::ScaleTo(battleButton->transform(), 1.0f, kBattleButtonTime)
            .SetEase(engine::Ease::InBounce);
    }
    // The number the level's own screens show: the stored index counts from 0.
    if (auto* label = battleText.Get())
        label->text = std::to_string(std::clamp(StoredLevel(), 0, SavedProgress::kMaxLevelIndex - 1) + 1);
}

// Returns the y that brings the slot's place to where the first place sits at startpos: with
// startpos.y 0, a first place at 100 and the current one at 400, the rise is 300 and the result
// -300. Callers must have checked that mapPointsTransform is not empty. ScrollOffset is refreshed
// as a side effect, from the strip's position at the time of the call.
float MapCanvas::TargetScrollY(int slot) {
    const auto* first = mapPointsTransform[0].Get();
    const auto* current = mapPointsTransform[static_cast<std::size_t>(slot)].Get();
    const float scrollY = scrollObject ? scrollObject->anchoredPosition.y : 0.0f;
    const float firstY = first ? first->anchoredPosition.y : 0.0f;
    ScrollOffset = scrollY + firstY - startpos.y;
    const float rise = (current ? current->anchoredPosition.y : 0.0f) - firstY;
    return startpos.y - rise;
}

void MapCanvas::MoveMapForce() {
    auto* scroll = scrollObject.Get();
    if (!scroll || mapPointsTransform.empty()) return;
    const int level = StoredLevel();
    scroll->anchoredPosition = {startpos.x, TargetScrollY(Slot(level))};
    // Index 1 is the second level. AdvanceRoutine makes the same call for a player who reaches it
    // during play; this one covers a map built at that level.
    if (level == 1) TutorialManager::Instance()->Init();
}

void MapCanvas::MoveMap() {
    if (engine::SceneObject* battleButton = BattleButton())
        engine::Tweens::ScaleTo(battleButton->transform(), 0.0f, kBattleButtonTime);
    auto* scroll = scrollObject.Get();
    if (!scroll || mapPointsTransform.empty()) return;
    const int level = StoredLevel();
    // A new page starts from the top of the strip.
    if (level % kPageLevels == 1) scroll->anchoredPosition = glm::vec2(0.0f);
    engine::Tweens::AnchorTo(*scroll, {startpos.x, TargetScrollY(Slot(level))}, kScrollTime)
        .SetEase(engine::Ease::OutExpo);
}

void MapCanvas::ReInit() {
    ShowPanel(true);
    AudioManager::MapMusic();
    // The coins are already in the wallet, so the win is taken off again for display: with 150
    // held and 30 won the counter waits at 120.
    if (auto* label = coinText.Get()) label->text = std::to_string(Coins::GetCoin() - WonCoins);
    StartRoutine(CoinShower());
    if (currentLevel != StoredLevel()) {
        currentLevel = StoredLevel();
        StartRoutine(AdvanceRoutine());
    }
}

engine::Routine MapCanvas::AdvanceRoutine() {
    if (StoredLevel() == 1) TutorialManager::Instance()->Init();
    co_await engine::Wait(kAdvanceDelay);
    MoveMap();
    // Counted from ReInit, the scroll starts at 2 s and the points refresh at 3 s, 0.2 s before
    // the scroll's 1.2 s are up. The battle button, gone by 2.2 s, then reappears at its new
    // place.
    co_await engine::Wait(kRefreshAfterScroll);
    Init();
}

engine::Routine MapCanvas::CoinShower() {
    co_await engine::Wait(kShowerDelay);
    if (!Panel() || !coinImage) co_return;
    // Read after the wait, so coins spent meanwhile are already off both ends of the count.
    const int start = Coins::GetCoin() - WonCoins;
    const int end = Coins::GetCoin();
    engine::Ref<engine::Text> counter = coinText;
    if (auto* label = counter.Get()) {
        engine::Tweens::Int(*label, start, end, kCounterTime,
                            [counter](int value) {
                                if (auto* text = counter.Get()) text->text = std::to_string(value);
                            })
            .SetEase(engine::Ease::Linear)
            .SetDelay(kCounterDelay)
            .OnStart([counter, start] {
                if (auto* text = counter.Get()) text->text = std::to_string(start);
            });
    }
    for (int i = 0; i < kShowerCoins; ++i) LaunchCoin(i);
}

void MapCanvas::LaunchCoin(int i) {
    CoinFlight::Route route;
    route.from = Panel();
    route.to = coinImage.Get();
    route.firstBend = kCoinBend1 * kPixelsPerUnit;
    route.secondBend = kCoinBend2 * kPixelsPerUnit;
    route.landingScale = kCoinGrowScale;
    CoinFlight::Launch(*this, coinModel, route, i, [this] {
        if (auto* haptics = VibManagerScript::Instance())
            haptics->Vibrate(VibManagerScript::VibraionStyles::Medium, 0.0f);
        AudioManager::PlayNamed(SoundNames::CoinLanding);
        if (auto* icon = coinImage.Get()) {
            // Coins land in quick succession, so one punch may still run when the next begins.
            // Ending it and restoring unit scale keeps leftovers from adding up in the icon's
            // size.
            engine::Tweens::Kill(*icon);
            icon->transform().SetLocalScale(glm::vec3(1.0f));
            engine::Tweens::PunchScale(icon->transform(), glm::vec3(kCoinLandingPunch), kCoinLandingPunchTime,
                                       kCoinLandingVibrato, 0.0f);
        }
    });
}

void MapCanvas::OnButtonClicked() {
    if (TutorialManager::Instance()->isTutorial) return;
    if (auto* screen = matchmaking.Get()) screen->Open();
    ShowPanel(false);
}

void MapCanvas::OpenUpgrades() {
    if (auto* panel = upgradePanel.Get()) panel->Show();
}

void MapCanvas::UPdateOldRank() {
    oldRank = SavedProgress::Rank();
}
