#include "game/ui/ResultScreens.h"

#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineWait.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/audio/VibManagerScript.h"
#include "game/core/Coins.h"
#include "game/core/PendingPayout.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"
#include "game/level/GridManager.h"
#include "game/level/ResultEvents.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/ResultScreenEvents.h"
#include "game/ui/UIManager.h"
#include "game/ui/leaderboard/Leaderboard.h"

namespace {

using Quillsend::FakeLeaderboard::Leaderboard;

// Win sequence, in seconds from its start.
constexpr float kPopupAt = 0.5f;
constexpr float kRewardRowDelay = 0.4f;
constexpr float kGrowTime = 0.2f;
constexpr float kCountTime = 1.0f;
constexpr float kNextButtonDelay = 1.4f;
constexpr float kWalletCountDelay = 0.7f;
constexpr int kFlyingCoins = 10;
constexpr float kArrivalPunch = 0.15f;
constexpr float kCounterPunch = 0.1f;
constexpr float kPunchTime = 0.1f;
constexpr int kPunchVibrato = 0;  // no vibrato: one swing out and back over the whole punch
// The shower's bends, in world units of the path at this many reference pixels each.
constexpr float kCanvasPerUnit = 100.0f;
constexpr glm::vec2 kFirstBend{1.5f, -3.0f};
constexpr glm::vec2 kSecondBend{2.5f, 1.0f};
// Fail sequence.
constexpr float kHolderOut = 0.4f;
constexpr float kBackdropFade = 0.35f;
constexpr float kBeforePanel = 0.15f;
constexpr float kBeforeButtons = 0.2f;
constexpr float kButtonsDelay = 0.6f;
// Leaving.
constexpr float kCloseWait = 0.2f;
constexpr int kContinueTime = 60;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

void SetScale(const engine::Ref<engine::SceneObject>& object, float scale) {
    if (auto* o = object.Get()) o->transform().SetLocalScale(glm::vec3(scale));
}

void GrowIn(const engine::Ref<engine::SceneObject>& object, float delay) {
    if (auto* o = object.Get())
        engine::Tweens::ScaleTo(o->transform(), 1.0f, kGrowTime)
            .SetDelay(delay)
            .SetEase(engine::Ease::InOutBack);
}

engine::Ref<engine::SceneObject> ObjectOf(const engine::Ref<engine::Button>& button) {
    return engine::Ref<engine::SceneObject>(button ? &button->object() : nullptr);
}

// The number a counter label shows; a label that holds none counts from 0 rather than failing.
int ShownNumber(const engine::Ref<engine::Text>& label) {
    const std::string text = label ? label->text : std::string();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void Vibrate() {
    if (auto* vib = VibManagerScript::Instance())
        vib->Vibrate(VibManagerScript::VibraionStyles::Medium, 0.0f);
}

void Punch(engine::Transform& transform, float by) {
    engine::Tweens::Kill(transform.Object());
    transform.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::PunchScale(transform, glm::vec3(by), kPunchTime, kPunchVibrato, 0.0f);
}

}  // namespace

void ResultScreens::Awake() {
    GenericSingletonClass<ResultScreens>::Awake();
    // A payout decided in a session that ended before its screen credited it.
    const PendingPayout::Payout left = PendingPayout::Credit();
    if (left != PendingPayout::Payout{})
        engine::Log::Info("Credited the payout of the last result: {} coins, {} level(s)", left.coins,
                          left.levels);
}

void ResultScreens::OnEnable() {
    ResultEvents::LevelWon.Subscribe(*this,
                                     [this](int coins, int trophy) { ShowLevelComplete(coins, trophy); });
    ResultEvents::LevelFailed.Subscribe(*this, [this](int inde, int reward) { ShowLevelFail(inde, reward); });
    ResultEvents::LevelTornDown.Subscribe(*this, [this] { OnLevelTornDown(); });
}

void ResultScreens::OnDisable() {
    ResultEvents::LevelWon.UnsubscribeAll(*this);
    ResultEvents::LevelFailed.UnsubscribeAll(*this);
    ResultEvents::LevelTornDown.UnsubscribeAll(*this);
}

std::vector<std::string> ResultScreens::MissingWidgets() const {
    std::vector<std::string> missing;
    const auto need = [&missing](bool present, const char* name) {
        if (!present) missing.emplace_back(name);
    };
    need(static_cast<bool>(LevelCompleteView), "LevelCompleteView");
    need(static_cast<bool>(rewardedCoinText), "rewardedCoinText");
    need(static_cast<bool>(coinText), "coinText");
    need(static_cast<bool>(coinStartPosition), "coinStartPosition");
    need(static_cast<bool>(coinImage), "coinImage");
    need(static_cast<bool>(coinObject), "coinObject");
    need(static_cast<bool>(coinRewardParent), "coinRewardParent");
    need(static_cast<bool>(nextButton), "nextButton");
    need(static_cast<bool>(LevelFailView), "LevelFailView");
    need(static_cast<bool>(LevelFailViewNPM), "LevelFailViewNPM");
    need(static_cast<bool>(enemyRemaining), "enemyRemaining");
    need(static_cast<bool>(failRewardText), "failRewardText");
    need(static_cast<bool>(failCoinText), "failCoinText");
    need(static_cast<bool>(extraMoveCoinText), "extraMoveCoinText");
    need(static_cast<bool>(buyMoveButton), "buyMoveButton");
    need(static_cast<bool>(retryButton), "retryButton");
    const UIManager* ui = UIManager::Instance();
    need(ui && ui->LevelCompletePanel, "UIManager.LevelCompletePanel");
    need(ui && ui->LevelFailPanel, "UIManager.LevelFailPanel");
    need(ui && ui->LevelFailPanelNPM, "UIManager.LevelFailPanelNPM");
    return missing;
}

// ---- win ----

void ResultScreens::ShowLevelComplete(int coins, int trophy) {
    StopRoutine(sequence);
    showing = true;
    leaving = false;
    countersStarted = false;
    sequence = StartRoutine(WinSequence(coins, trophy));
}

engine::Routine ResultScreens::WinSequence(int coins, int trophy) {
    // The wallet before this result's coins: the counter runs from here when they are credited.
    SetText(coinText, std::to_string(Coins::GetCoin()));
    SetScale(coinRewardParent, 0.0f);
    SetScale(nextButton, kNextWaitingScale);
    co_await engine::Wait(kPopupAt);
    // Opened each time: leaving the last win closed it, which left its content at scale 0.
    if (auto* view = LevelCompleteView.Get()) view->Open();
    if (Leaderboard* board = Leaderboard::Instance()) {
        MapCanvas* map = homescreen.Get();
        board->Show(map ? map->oldRank : board->GetRank(), SavedProgress::Rank(), {});
        if (map) map->UPdateOldRank();
        AudioManager::PlayNamed(SoundNames::Complete);
        if (auto* popup = board->CurrentPopup())
            popup->ShowLevelComplete(coins, trophy, [this] { LoadNextLevel(); });
    } else {
        engine::Log::Error("The win screen has no leaderboard to leave the level through");
    }
    // Without its row the rest still runs at its moments: the payout hangs on it.
    auto* row = coinRewardParent.Get();
    engine::Tween rowIn = row ? engine::Tweens::ScaleTo(row->transform(), 1.0f, kGrowTime)
                              : engine::Tweens::Float(object(), 0.0f, 1.0f, kGrowTime, [](float) {});
    rowIn.SetDelay(kRewardRowDelay).SetEase(engine::Ease::InOutBack).OnComplete([this, coins] {
        RewardRowIn(coins);
    });
}

void ResultScreens::RewardRowIn(int coins) {
    CoinShower(coins);
    SetText(rewardedCoinText, "0");
    if (auto* label = rewardedCoinText.Get()) {
        engine::Ref<engine::Text> shown(label);
        engine::Tweens::Int(*this, 0, coins, kCountTime, [shown](int value) {
            SetText(shown, "+" + std::to_string(value));
        }).SetEase(engine::Ease::Linear);
    }
    GrowIn(nextButton, kNextButtonDelay);
}

void ResultScreens::CoinShower(int coins) {
    if (auto* glow = coinstartGlow.Get()) glow->object().SetActive(true);
    if (auto* glow = coinreachGlow.Get()) glow->object().SetActive(false);
    const int from = ShownNumber(coinText);
    CountWalletAndCredit(coinText, from, Saturating::Add(from, coins));
    for (int i = 0; i < kFlyingCoins; ++i) FlyCoin(i);
}

void ResultScreens::FlyCoin(int index) {
    const engine::Template none;  // builds a coin without a body, which lands unseen
    CoinFlight::Route route;
    route.from = coinStartPosition.Get();
    route.to = coinObject.Get();
    route.firstBend = kFirstBend * kCanvasPerUnit;
    route.secondBend = kSecondBend * kCanvasPerUnit;
    if (route.to) route.landingScale = route.to->transform().LocalScale().x;
    CoinFlight::Launch(*this, coinModel ? *coinModel : none, route, index, [this] { CoinArrived(); });
}

void ResultScreens::CoinArrived() {
    Vibrate();
    AudioManager::PlayNamed(SoundNames::CoinLanding);
    if (auto* icon = coinImage.Get()) Punch(icon->transform(), kArrivalPunch);
    if (auto* glow = coinstartGlow.Get()) glow->object().SetActive(false);
    if (auto* glow = coinreachGlow.Get()) glow->object().SetActive(true);
    if (auto* label = coinText.Get()) Punch(label->transform(), kCounterPunch);
}

bool ResultScreens::CountersFinished() const {
    // Every counter of a screen is a tween of this component, all made together with the wallet's.
    return countersStarted && !engine::Tweens::IsTweening(*this);
}

void ResultScreens::CountWalletAndCredit(const engine::Ref<engine::Text>& label, int from, int to) {
    countersStarted = true;
    engine::Text* counter = label.Get();
    if (!counter) {
        CreditPayout();
        return;
    }
    engine::Ref<engine::Text> shown(counter);
    // Owned by the screens, not the label: the arrivals' punches kill the label's own tweens.
    engine::Tweens::Int(*this, from, to, kCountTime,
                        [shown](int value) { SetText(shown, std::to_string(value)); })
        .SetDelay(kWalletCountDelay)
        .SetEase(engine::Ease::Linear)
        .OnStart([this] { CreditPayout(); });
}

void ResultScreens::CreditPayout() {
    const PendingPayout::Payout paid = PendingPayout::Credit();
    if (paid != PendingPayout::Payout{}) ResultScreenEvents::PayoutCredited.Raise(paid.coins);
}

void ResultScreens::LoadNextLevel() {
    if (!StartLeaving()) return;
    // Left before the counter started: the map and the labels must already show the new level, and
    // the counter's start finds nothing left to credit.
    CreditPayout();
    sequence = StartRoutine(LoadNextLevelRoutine());
}

engine::Routine ResultScreens::LoadNextLevelRoutine() {
    if (auto* view = LevelCompleteView.Get()) view->Close();
    co_await engine::Wait(kCloseWait);
    redoCount = 0;
    Vibrate();
    if (auto* loading = LoadingScreen::Instance()) loading->Show();
    GridManager* grid = GridManager::Instance();
    if (auto* camera = engine::Camera::Main(scene()); camera && grid)
        camera->transform().SetPosition(grid->startCameraPostition);
    co_await engine::Run(LeaveLevel());
    if (auto* ui = UIManager::Instance()) ui->UpdateLevelNumberText(SavedProgress::LevelIndex() + 1);
}

engine::Routine ResultScreens::LeaveLevel() {
    co_await engine::Wait(LoadingScreen::kDoorTime);
    showing = false;
    if (auto* ui = UIManager::Instance()) ui->Reset();
    if (GridManager* grid = GridManager::Instance()) grid->Reset();
    leaving = false;
    if (auto* map = homescreen.Get()) map->ReInit();
}

// ---- fail ----

void ResultScreens::ShowLevelFail(int inde, int reward) {
    StopRoutine(sequence);
    showing = true;
    leaving = false;
    countersStarted = false;
    sequence = StartRoutine(FailSequence(inde, reward));
}

engine::Routine ResultScreens::FailSequence(int inde, int reward) {
    SetText(enemyRemaining, std::to_string(inde));
    SetText(failRewardText, std::to_string(reward));
    UIManager* ui = UIManager::Instance();
    if (auto* holder = ui ? ui->Holder.Get() : nullptr)
        engine::Tweens::ScaleTo(holder->transform(), 0.0f, kHolderOut).SetEase(engine::Ease::InBack);
    co_await engine::Wait(kHolderOut);
    if (auto* backdrop = ui ? ui->OutSpaceBG.Get() : nullptr) {
        engine::Ref<engine::PanelOpacity> faded(backdrop);
        engine::Tweens::Float(*backdrop, 1.0f, 0.0f, kBackdropFade, [faded](float alpha) {
            if (auto* b = faded.Get()) b->alpha = alpha;
        });
    }
    co_await engine::Wait(kBackdropFade);

    currentMoveBuyCost = ContinuePrice();
    SetText(extraMoveCoinText, std::to_string(currentMoveBuyCost));
    // The balance before this failure's reward decides, as the reward is credited only later.
    const int start = Coins::GetCoin();
    if (auto* buy = buyMoveButton.Get()) buy->interactable = start >= currentMoveBuyCost;
    SetText(failCoinText, std::to_string(start));
    co_await engine::Wait(kBeforePanel);

    for (const auto& view : {LevelFailView, LevelFailViewNPM}) {
        if (auto* v = view.Get()) SetScale(v->panel, 0.0f);
    }
    SetScale(ObjectOf(retryButton), 0.0f);
    SetScale(ObjectOf(buyMoveButton), 0.0f);
    if (ui) ShowPanel(ui->LevelFailPanel, true);
    if (auto* view = LevelFailView.Get()) view->Open();
    CountWalletAndCredit(failCoinText, start, Saturating::Add(start, reward));
    co_await engine::Wait(kBeforeButtons);

    AudioManager::PlayNamed(SoundNames::Fail);
    if (auto* retry = retryButton.Get()) retry->interactable = true;
    GrowIn(ObjectOf(buyMoveButton), kButtonsDelay);
    GrowIn(ObjectOf(retryButton), kButtonsDelay);
}

void ResultScreens::BuyButtonClicked() {
    if (!StartLeaving()) return;
    CreditPayout();
    sequence = StartRoutine(BuyRoutine());
}

engine::Routine ResultScreens::BuyRoutine() {
    CloseFailViews();
    co_await engine::Wait(kCloseWait);
    if (auto* ui = UIManager::Instance()) ShowPanel(ui->LevelFailPanel, false);
    Vibrate();
    showing = false;
    leaving = false;
    const int before = Coins::GetCoin();
    if (GridManager* grid = GridManager::Instance()) grid->ContinueGame(kContinueTime, ContinuePrice());
    // The level keeps the price when it has nobody to bring back: only a charged continue is sold, and
    // only a sold one raises the next one's price.
    if (const int charged = before - Coins::GetCoin(); charged > 0) {
        ++redoCount;
        ResultScreenEvents::ContinueBought.Raise(charged);
    }
    if (auto* ui = UIManager::Instance()) ui->UpdateCoinText(Coins::GetCoin());
}

void ResultScreens::ReloadFailLevel() {
    if (!StartLeaving()) return;
    CreditPayout();
    sequence = StartRoutine(ReloadFailLevelRoutine());
}

engine::Routine ResultScreens::ReloadFailLevelRoutine() {
    CloseFailViews();
    co_await engine::Wait(kCloseWait);
    Vibrate();
    redoCount = 0;
    if (auto* loading = LoadingScreen::Instance()) loading->Show();
    // The stored level is unchanged: the map offers the same level again.
    co_await engine::Run(LeaveLevel());
}

// ---- shared ----

bool ResultScreens::StartLeaving() {
    if (!showing || leaving) return false;
    leaving = true;
    return true;
}

void ResultScreens::CloseFailViews() {
    if (auto* view = LevelFailView.Get()) view->Close();
    if (auto* view = LevelFailViewNPM.Get()) view->Close();
}

void ResultScreens::ShowPanel(engine::Ref<engine::SceneObject> panel, bool shown) {
    if (auto* p = panel.Get()) p->SetActive(shown);
}

void ResultScreens::HidePanels() {
    showing = false;
    if (auto* ui = UIManager::Instance()) {
        ShowPanel(ui->LevelCompletePanel, false);
        ShowPanel(ui->LevelFailPanel, false);
        ShowPanel(ui->LevelFailPanelNPM, false);
    }
}

void ResultScreens::OnLevelTornDown() {
    // A result decided in this level is paid by now, and its continues are forgotten, however the
    // level was left (the HUD's restart leaves it too).
    CreditPayout();
    redoCount = 0;
    // The result screens' own leaving resets the level as one of its steps; torn down from elsewhere
    // (the settings' restart, a runner moving on), the screens go with the level.
    if (leaving || !showing) return;
    StopRoutine(sequence);
    HidePanels();
    if (Leaderboard* board = Leaderboard::Instance()) {
        if (auto* popup = board->CurrentPopup()) popup->object().SetActive(false);
    }
}
