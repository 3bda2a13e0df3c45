#pragma once

#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GenericSingletonClass.h"
#include "game/ui/PanelAnimation.h"

class MapCanvas;
// The result screens: the win sequence over the leaderboard popup, the fail screen with its retry and
// paid continue, and the routines that leave a finished level behind the loading screen. They open on
// the level's result events and credit the result's pending payout exactly once.
class ResultScreens : public GenericSingletonClass<ResultScreens> {
public:
    engine::Ref<MapCanvas> homescreen;  // shown again once a level is left
    // Win screen.
    engine::Ref<PanelAnimation> LevelCompleteView;
    engine::Ref<engine::Text> rewardedCoinText;
    engine::Ref<engine::Text> coinText;  // the wallet as the win screen counts it
    engine::Ref<engine::SceneObject> coinStartPosition;
    // A flying coin, flown over the screens (see CoinFlight); none is seen while it is empty.
    const engine::Template* coinModel = nullptr;
    engine::Ref<engine::SceneObject> coinImage;
    engine::Ref<engine::SceneObject> coinObject;
    engine::Ref<engine::ParticleEffect> coinstartGlow;
    engine::Ref<engine::ParticleEffect> coinreachGlow;
    engine::Ref<engine::SceneObject> coinRewardParent;
    engine::Ref<engine::SceneObject> nextButton;
    // Fail screen.
    engine::Ref<PanelAnimation> LevelFailView;
    engine::Ref<PanelAnimation> LevelFailViewNPM;
    engine::Ref<engine::Text> enemyRemaining;
    engine::Ref<engine::Text> failRewardText;
    engine::Ref<engine::Text> failCoinText;
    engine::Ref<engine::Text> extraMoveCoinText;
    engine::Ref<engine::Button> buyMoveButton;
    engine::Ref<engine::Button> retryButton;

    int moveRedobuyCost = 100;
    int redoCount = 0;  // continues bought in this level
    int currentMoveBuyCost = 0;

    void ShowLevelComplete(int coins, int trophy);
    void ShowLevelFail(int inde, int reward);
    void LoadNextLevel();
    void BuyButtonClicked();
    void ReloadFailLevel();

    // The names of the widgets the screens need that were not filled in; empty when all are.
    std::vector<std::string> MissingWidgets() const;
    // A result screen is showing and has not been left.
    bool Showing() const { return showing; }
    // The showing screen's coin counters have started and run to their end.
    bool CountersFinished() const;

    // The price of the next continue in this level.
    int ContinuePrice() const { return moveRedobuyCost * (redoCount + 1); }
    // The win screen's next button keeps this size until it grows in last.
    static constexpr float kNextWaitingScale = 0.7f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WinSequence(int coins, int trophy);
    engine::Routine FailSequence(int inde, int reward);
    engine::Routine LoadNextLevelRoutine();
    engine::Routine BuyRoutine();
    engine::Routine ReloadFailLevelRoutine();
    // Behind the loading screen: the HUD reset, the level torn down.
    engine::Routine LeaveLevel();
    void RewardRowIn(int coins);
    void CoinShower(int coins);
    void FlyCoin(int index);
    void CoinArrived();
    // Starts leaving the result; false when it is already being left.
    bool StartLeaving();
    // Counts a wallet label up after its delay; the count's start is the payout's moment.
    void CountWalletAndCredit(const engine::Ref<engine::Text>& label, int from, int to);
    void CreditPayout();
    void CloseFailViews();
    void HidePanels();
    void OnLevelTornDown();
    void ShowPanel(engine::Ref<engine::SceneObject> panel, bool shown);

    engine::RoutineHandle sequence;
    bool showing = false;
    bool leaving = false;
    bool countersStarted = false;
};
