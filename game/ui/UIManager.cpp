/*
 * Turns announcements from the wallet, the trophy count and the turn flow into labels, sliding
 * banners and clock effects on the level HUD. OnEnable subscribes the handlers and Start fills the
 * labels once; after that events drive the updates, while the clock, the resets and the two ways
 * into a level are public calls. Timed effects are routines or delayed tweens, so they go on after
 * the call that began them. Of these only the turn banner keeps a handle, which lets a new turn or
 * Reset cut it short. Widget references are tested before use, so an empty one costs its own
 * display and nothing else.
 */
#include "game/ui/UIManager.h"

#include <fmt/core.h>

#include "engine/tween/Tweens.h"
#include "game/analytics/SDKEvents.h"
#include "game/analytics/varnSDK.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/audio/VibManagerScript.h"
#include "game/core/Coins.h"
#include "game/core/SavedProgress.h"
#include "game/core/Trophy.h"
#include "game/level/GridManager.h"
#include "game/level/TurnEvents.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/CanvasSize.h"
#include "game/ui/HardLevelData.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/NewFeature.h"
#include "game/ui/PowerUI.h"

namespace {

// The turn banner: hidden for a moment, in, held, out.
constexpr float kTurnBannerPause = 0.4f;
constexpr float kTurnBannerSlide = 0.15f;
constexpr float kTurnBannerHold = 1.0f;
// The wait banner: in, and out again after a delay counted from the same moment.
constexpr float kWaitBannerSlide = 0.15f;
// Must stay longer than the slide in, as both tweens move the same position: in by 0.15 s, out
// from 1.2 s to 1.35 s.
constexpr float kWaitBannerExitDelay = 1.2f;
// The final-battle banner drops to the centre and, two seconds after it was called, climbs back to
// its parked height.
constexpr float kFinalBannerDrop = 0.2f;
// Also counted from the call: the drop ends at 0.2 s, the climb runs from 2.0 s to 2.2 s.
constexpr float kFinalBannerReturnDelay = 2.0f;
// The level clock.
constexpr int kPulseSeconds = 10;
constexpr int kWarningSeconds = 20;
constexpr float kPulseScale = 1.2f;
// One way only; growing and shrinking back takes 1 s, a beat for each second left.
constexpr float kPulseHalfCycle = 0.5f;
constexpr glm::vec4 kClockRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kPulseSettle = 0.05f;
constexpr float kWarningStartScale = 0.75f;
constexpr float kWarningDrop = 2.0f;  // it rises back into place from a small dip
constexpr float kWarningGrow = 0.2f;
constexpr float kWarningLinger = 1.0f;
// The fade and the rise share this time and the linger before it, so both end 1.5 s after the
// flash began.
constexpr float kWarningLeave = 0.5f;

template <class T>
void Require(std::vector<std::string>& missing, const engine::Ref<T>& ref, const char* name) {
    if (!ref) missing.emplace_back(name);
}

// An empty list counts as missing, and a list with several empty entries is still named only once.
template <class T>
void RequireAll(std::vector<std::string>& missing, const std::vector<engine::Ref<T>>& refs,
                const char* name) {
    if (refs.empty()) missing.emplace_back(name);
    for (const auto& ref : refs) {
        if (!ref) {
            missing.emplace_back(name);
            return;
        }
    }
}

void SetTexts(const std::vector<engine::Ref<engine::Text>>& labels, const std::string& text) {
    for (const auto& label : labels) {
        if (auto* t = label.Get()) t->text = text;
    }
}

void MediumPulse() {
    if (auto* vib = VibManagerScript::Instance())
        vib->Vibrate(VibManagerScript::VibraionStyles::Medium, 0.0f);
}

}  // namespace

// Lists the gaps for a scene check and changes nothing. Widgets the HUD can do without, such as
// currentTime and trophyTexts, are not looked at, so an empty result does not mean that every
// reference is set.
std::vector<std::string> UIManager::MissingReferences() const {
    std::vector<std::string> missing;
    RequireAll(missing, coinTexts, "coinTexts");
    RequireAll(missing, LevelNumberTexts, "LevelNumberTexts");
    Require(missing, OutSpaceGameobject, "OutSpaceGameobject");
    Require(missing, OutSpaceStart, "OutSpaceStart");
    Require(missing, Holder, "Holder");
    Require(missing, OutSpaceBG, "OutSpaceBG");
    Require(missing, timeHolder, "timeHolder");
    Require(missing, timeWarning, "timeWarning");
    Require(missing, progressBar, "progressBar");
    Require(missing, TurnInfo, "TurnInfo");
    // TurnInfoRoutine shows child 0 or child 1 and gives up when there are fewer than two. The
    // test is skipped when TurnInfo itself is empty, which the line above has already recorded.
    if (auto* turn = TurnInfo.Get(); turn && turn->object().ChildCount() < 2)
        missing.emplace_back("TurnInfo's two side banners");
    Require(missing, FinalBattle, "FinalBattle");
    Require(missing, playerCount, "playerCount");
    // UIAction shows and hides the label's parent, so a label without one could not be switched
    // off with the rest of the turn HUD.
    if (auto* count = playerCount.Get(); count && !count->object().Parent())
        missing.emplace_back("playerCount's counter box");
    Require(missing, waitInfo, "waitInfo");
    Require(missing, movesText, "movesText");
    Require(missing, turnMarker, "turnMarker");
    Require(missing, goalStartPosition, "goalStartPosition");
    Require(missing, goalParentTransform, "goalParentTransform");
    Require(missing, newFeature, "newFeature");
    Require(missing, hardnessdata, "hardnessdata");
    Require(missing, settingsButton, "settingsButton");
    Require(missing, powerRow, "powerRow");
    return missing;
}

// Each subscription is filed under this object and dropped by the matching UnsubscribeAll in
// OnDisable. An event added here needs its line there too, or its handler outlives the disable.
void UIManager::OnEnable() {
    Coins::OnCoinUpdated.Subscribe(*this, [this](int coins) { UpdateCoinText(coins); });
    Trophy::OnTrophyUpdated.Subscribe(*this, [this](int trophies) { UpdateTrophyText(trophies); });
    TurnEvents::LevelStarted.Subscribe(
        *this, [this](int number, LevelSO::Hardness hardness) { OnLevelStarted(number, hardness); });
    TurnEvents::TurnStarted.Subscribe(*this, [this](GameChance state) { TurnInfoStatus(state); });
    TurnEvents::MovesChanged.Subscribe(*this, [this](int value) { UpdateMoves(value); });
    TurnEvents::MovesCounterChanged.Subscribe(*this,
                                              [this](int player) { UpdateMoves(player, 0, 0.0f, 0.0f); });
    TurnEvents::TurnHudShown.Subscribe(*this, [this](bool shown) { UIAction(shown); });
    TurnEvents::FinalBattleStarted.Subscribe(*this, [this] { FinalBattleUI(); });
    TurnEvents::WaitInfoRequested.Subscribe(*this, [this] { StartWaitInfo(); });
}

void UIManager::OnDisable() {
    Coins::OnCoinUpdated.UnsubscribeAll(*this);
    Trophy::OnTrophyUpdated.UnsubscribeAll(*this);
    TurnEvents::LevelStarted.UnsubscribeAll(*this);
    TurnEvents::TurnStarted.UnsubscribeAll(*this);
    TurnEvents::MovesChanged.UnsubscribeAll(*this);
    TurnEvents::MovesCounterChanged.UnsubscribeAll(*this);
    TurnEvents::TurnHudShown.UnsubscribeAll(*this);
    TurnEvents::FinalBattleStarted.UnsubscribeAll(*this);
    TurnEvents::WaitInfoRequested.UnsubscribeAll(*this);
}

// The events report changes only, so the starting values are fetched here. The stored index counts
// from zero: index 0 reads "Level 1".
void UIManager::Start() {
    ResetOutOfSpace();
    UpdateCoinText(Coins::GetCoin());
    UpdateTrophyText(Trophy::GetTrophy());
    UpdateLevelNumberText(SavedProgress::LevelIndex() + 1);
}

// ---- labels ----

void UIManager::UpdateCoinText(int coins) {
    SetTexts(coinTexts, std::to_string(coins));
}

void UIManager::UpdateTrophyText(int trophies) {
    SetTexts(trophyTexts, std::to_string(trophies));
}

void UIManager::UpdateLevelNumberText(int number) {
    SetTexts(LevelNumberTexts, fmt::format("Level {0}", number));
}

void UIManager::UpdateMoves(int value) {
    if (auto* text = movesText.Get()) text->text = std::to_string(value);
}

// Shows the count against the level's own allowance: 7 with a level of 20 moves reads "7/20", and
// the total is 0 while no level is loaded. The last three arguments are ignored, which is why the
// subscription passes zeros.
void UIManager::UpdateMoves(int player, int, float, float) {
    const LevelSO* level = GridManager::Instance() ? GridManager::Instance()->currentLevel : nullptr;
    if (auto* text = playerCount.Get()) text->text = fmt::format("{0}/{1}", player, level ? level->moves : 0);
}

void UIManager::OnLevelStarted(int levelNumber, LevelSO::Hardness hardness) {
    // The level's number is the stored index kept in range, plus one: the number the map names.
    UpdateLevelNumberText(levelNumber);
    if (auto* feature = newFeature.Get()) feature->Init(levelNumber);
    // The styling receives the enumerator's integer value, so changing the values of
    // LevelSO::Hardness changes what SetData is given.
    if (auto* styling = hardnessdata.Get()) styling->SetData(static_cast<int>(hardness));
}

// ---- turn HUD and banners ----

void UIManager::UIAction(bool isactive) {
    // The bar, the counter box and the banner holder are switched off outright, but the power row
    // stays visible and is only dimmed and locked.
    if (auto* bar = progressBar.Get()) bar->SetActive(isactive);
    if (auto* count = playerCount.Get()) {
        if (engine::SceneObject* box = count->object().Parent()) box->SetActive(isactive);
    }
    if (auto* turn = TurnInfo.Get()) turn->object().SetActive(isactive);
    // Once the moves are spent no power can act: the row says so instead of inviting a tap.
    if (auto* row = powerRow.Get()) {
        if (auto* group = row->GetComponent<engine::PanelOpacity>()) {
            group->alpha = isactive ? 1.0f : PowerUI::kDimmed;
            group->interactable = isactive;
        }
    }
}

// UIAction comes first because the banners are children of TurnInfo and cannot be seen while it is
// inactive. The marker keeps its last colour for GameChance::None; otherwise Player takes slot 0
// and the other side slot 1, the same order as the banner children.
void UIManager::TurnInfoStatus(GameChance state) {
    UIAction(true);
    if (auto* marker = turnMarker.Get(); marker && state != GameChance::None)
        marker->color = turnMarkerColours[state == GameChance::Player ? 0 : 1];
    // A new turn takes the banner over: the one still sliding must not hide it early.
    StopTurnInfo();
    turnInfoRoutine = StartRoutine(TurnInfoRoutine(state));
}

// Both halves are needed: a stopped routine leaves the slide it started still running, and a
// killed slide leaves the routine to hide the banners later. The banner freezes where it was, so
// the caller has to hide or reposition it.
void UIManager::StopTurnInfo() {
    StopRoutine(turnInfoRoutine);
    if (auto* turn = TurnInfo.Get()) engine::Tweens::Kill(*turn);
}

// Hides the side banners, not TurnInfo itself, whose active state belongs to UIAction.
void UIManager::SetTurnBannersHidden() {
    auto* turn = TurnInfo.Get();
    if (!turn) return;
    for (std::size_t i = 0; i < turn->object().ChildCount(); ++i) turn->object().Child(i).SetActive(false);
}

// From the call, the banner is hidden until 0.4 s, centred at 0.55 s, leaves at 1.4 s and is
// hidden again at 1.55 s. On a canvas 1000 wide it travels from x = -1000 through 0 to 1000.
engine::Routine UIManager::TurnInfoRoutine(GameChance state) {
    SetTurnBannersHidden();
    co_await engine::Wait(kTurnBannerPause);
    // Looked up after the wait, and again before the slide out, because the widget may be gone by
    // the time the routine resumes.
    auto* turn = TurnInfo.Get();
    if (!turn || turn->object().ChildCount() < 2) co_return;
    const float w = CanvasSize::Of(turn->object()).x;
    const float y = turn->anchoredPosition.y;
    turn->object().Child(state != GameChance::Player ? 1 : 0).SetActive(true);
    AudioManager::PlayNamed(SoundNames::Banner);
    turn->anchoredPosition = {-w, y};
    engine::Tweens::AnchorTo(*turn, {0.0f, y}, kTurnBannerSlide);
    co_await engine::Wait(kTurnBannerHold);
    if (auto* out = TurnInfo.Get()) engine::Tweens::AnchorTo(*out, {w, y}, kTurnBannerSlide);
    co_await engine::Wait(kTurnBannerSlide);
    SetTurnBannersHidden();
}

void UIManager::StartWaitInfo() {
    auto* banner = waitInfo.Get();
    // A request made while the banner is up is dropped; it neither restarts the slide nor
    // lengthens the stay.
    if (!banner || banner->object().ActiveInHierarchy()) return;
    banner->object().SetActive(true);
    banner->alpha = 1.0f;
    auto* rect = banner->object().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float w = CanvasSize::Of(banner->object()).x;
    const float y = rect->anchoredPosition.y;
    rect->anchoredPosition = {-w, y};
    engine::Tweens::AnchorTo(*rect, {0.0f, y}, kWaitBannerSlide);
    // The callback runs over a second later, so it holds a Ref it can test instead of the raw
    // pointer.
    engine::Ref<engine::PanelOpacity> shown = waitInfo;
    engine::Tweens::AnchorTo(*rect, {w, y}, kWaitBannerSlide)
        .SetDelay(kWaitBannerExitDelay)
        .OnComplete([shown] {
            if (auto* b = shown.Get()) b->object().SetActive(false);
        });
}

void UIManager::FinalBattleUI() {
    auto* banner = FinalBattle.Get();
    if (!banner) return;
    // The height at the time of the call is where the banner returns to, so it must be parked by
    // then; Reset does that.
    const float y0 = banner->anchoredPosition.y;
    AudioManager::PlayNamed(SoundNames::Banner);
    engine::Tweens::AnchorTo(*banner, {0.0f, 0.0f}, kFinalBannerDrop);
    engine::Tweens::AnchorTo(*banner, {0.0f, y0}, kFinalBannerDrop).SetDelay(kFinalBannerReturnDelay);
}

// ---- level clock ----

void UIManager::UpdateTime(int time) {
    // 125 seconds read "02:05". The two effects below start on the exact value, so the caller has
    // to pass through 20 and 10 for them to appear.
    const std::string formatted = fmt::format("{0:02}:{1:02}", time / 60, time % 60);
    if (time == kPulseSeconds)
        CreateAnimationSequence();
    else if (time == kWarningSeconds)
        FlashTimeWarning();
    if (auto* text = currentTime.Get()) text->text = formatted;
}

void UIManager::CreateAnimationSequence() {
    // Loops without end; ResetToOriginal is what stops it and restores the text colour.
    if (auto* box = timeHolder.Get())
        engine::Tweens::ScaleTo(box->transform(), kPulseScale, kPulseHalfCycle)
            .SetLoops(-1, engine::Loop::Yoyo);
    if (auto* text = currentTime.Get()) text->color = kClockRed;
}

void UIManager::FlashTimeWarning() {
    MediumPulse();
    auto* flash = timeWarning.Get();
    if (!flash) return;
    engine::SceneObject& object = flash->object();
    object.SetActive(true);
    object.transform().SetLocalScale(glm::vec3(kWarningStartScale));
    flash->alpha = 1.0f;
    engine::Tweens::ScaleTo(object.transform(), 1.0f, kWarningGrow).SetEase(engine::Ease::OutBack);
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        // The resting place is read before the dip is applied and the tween ends on it, so the
        // next flash starts from the same spot.
        const glm::vec2 rest = rect->anchoredPosition;
        rect->anchoredPosition = rest - glm::vec2(0.0f, kWarningDrop);
        engine::Tweens::AnchorTo(*rect, rest, kWarningLeave).SetDelay(kWarningLinger);
    }
    engine::Ref<engine::PanelOpacity> shown = timeWarning;
    engine::Tweens::FadeTo(*flash, 0.0f, kWarningLeave).SetDelay(kWarningLinger).OnComplete([shown] {
        if (auto* f = shown.Get()) f->object().SetActive(false);
    });
}

void UIManager::ResetToOriginal() {
    if (auto* text = currentTime.Get()) text->color = originalColor;
    if (auto* box = timeHolder.Get()) {
        // The endless pulse has to go before the settling tween starts, or the two would fight
        // over the scale.
        engine::Tweens::Kill(*box);
        engine::Tweens::ScaleTo(box->transform(), 1.0f, kPulseSettle);
    }
}

// ---- resets ----

void UIManager::ResetOutOfSpace() {
    // Leaves the holder at scale 0, so whatever opens the overlay must scale it up as well as
    // activate it.
    if (auto* overlay = OutSpaceGameobject.Get()) overlay->SetActive(false);
    if (auto* backdrop = OutSpaceBG.Get()) backdrop->alpha = 0.0f;
    if (auto* holder = Holder.Get()) {
        // The resting place is the holder's sibling, so its anchored position is the holder's too.
        if (auto* start = OutSpaceStart.Get()) holder->anchoredPosition = start->anchoredPosition;
        engine::Tweens::ScaleTo(holder->transform(), 0.0f, 0.0f);
    }
}

// Returns the HUD to its state at a level's start. The clock and the out-of-space overlay are not
// touched; ResetToOriginal and ResetOutOfSpace do those.
void UIManager::Reset() {
    // The last turn's banner must not slide over the next screen.
    StopTurnInfo();
    SetTurnBannersHidden();
    // On a canvas 2000 high this is y = 1200. It is set from the canvas, not from the last
    // position, so a banner caught in mid-drop is parked correctly too.
    if (auto* banner = FinalBattle.Get())
        banner->anchoredPosition = {0.0f, kFinalBannerPark * CanvasSize::Of(banner->object()).y};
    for (const auto& goal : goalRemaining) {
        if (auto* g = goal.Get()) g->object().SetActive(false);
    }
    // Found by searching the scene, so a power-up left out of powerButtons is initialised as well.
    for (PowerUI* power : scene().FindComponents<PowerUI>(true)) power->Init();
    // Undoes the dimming and locking left over from a level whose moves ran out.
    UIAction(true);
    for (const auto* panel : {&LevelCompletePanel, &LevelFailPanel, &LevelFailPanelNPM}) {
        if (auto* p = panel->Get()) p->SetActive(false);
    }
    if (auto* goals = goalParentTransform.Get()) {
        if (auto* start = goalStartPosition.Get()) goals->anchoredPosition = start->anchoredPosition;
    }
}

// ---- into a level behind the loading screen ----

void UIManager::ReloadLevel() {
    StartRoutine(ReloadLevelRoutine());
}

void UIManager::OnPlayButtonClick() {
    StartRoutine(PlayButtonRoutine());
}

// The abandon events go out first, while the level being left is still in place. The wait lets the
// loading screen cover the view before the HUD and board are reset, and the grid is reset before
// Init builds on it.
engine::Routine UIManager::ReloadLevelRoutine() {
    if (auto* events = SDKEvents::Instance()) events->SendEventAbondoned();
    // Sends the stored index as it is, without the + 1 that Start adds for the label.
    if (auto* sdk = varnSDK::Instance())
        sdk->missionAbandoned(TutorialManager::Instance()->isTutorial, "Level", SavedProgress::LevelIndex(),
                              "Level");
    MediumPulse();
    LoadingScreen::Instance()->Show();
    co_await engine::Wait(LoadingScreen::kDoorTime);
    Reset();
    GridManager::Instance()->Reset();
    GridManager::Instance()->Init();
}

// Reports nothing and resets nothing before Init, unlike ReloadLevelRoutine, so it is meant for
// entering a level and not for restarting one.
engine::Routine UIManager::PlayButtonRoutine() {
    MediumPulse();
    LoadingScreen::Instance()->Show();
    co_await engine::Wait(LoadingScreen::kDoorTime);
    GridManager::Instance()->Init();
}
