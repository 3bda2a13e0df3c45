#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelOpacity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GenericSingletonClass.h"
#include "game/level/LevelSO.h"

class HardLevelData;
class NewFeature;
class PowerUI;

// The in-level HUD (wallet, level and moves labels, the turn, wait and final-battle banners, the
// level clock) and the result screens' panels. It keeps no game state: it shows what the turn flow
// and the wallet announce. It lives on an object that stays active, so its banners and
// subscriptions outlast the HUD canvas being hidden.
class UIManager : public GenericSingletonClass<UIManager> {
public:
    // Where every reset parks the final-battle banner: this share of the canvas height above its
    // centre, out of view.
    static constexpr float kFinalBannerPark = 0.6f;

    std::vector<engine::Ref<engine::Text>> coinTexts;
    std::vector<engine::Ref<engine::Text>> trophyTexts;
    std::vector<engine::Ref<engine::Text>> LevelNumberTexts;
    engine::Ref<engine::SceneObject> OutSpaceGameobject;
    engine::Ref<engine::RectTransform> OutSpaceStart;
    engine::Ref<engine::RectTransform> Holder;
    engine::Ref<engine::PanelOpacity> OutSpaceBG;
    engine::Ref<engine::SceneObject> timeHolder;
    engine::Ref<engine::PanelOpacity> timeWarning;
    engine::Ref<engine::SceneObject> progressBar;
    // Child 0 is the player's banner, child 1 the opponent's.
    engine::Ref<engine::RectTransform> TurnInfo;
    engine::Ref<engine::RectTransform> FinalBattle;
    // Its parent is the moves counter box.
    engine::Ref<engine::Text> playerCount;
    engine::Ref<engine::PanelOpacity> waitInfo;
    engine::Ref<engine::Text> currentTime;  // may be empty
    engine::Ref<engine::Text> movesText;
    std::vector<engine::Ref<engine::Image>> goalRemaining;
    engine::Ref<engine::RectTransform> goalStartPosition;
    engine::Ref<engine::RectTransform> goalParentTransform;
    glm::vec4 originalColor{1.0f};
    // Takes the colour of the side that moves, so whose turn it is still reads once the banner is gone.
    engine::Ref<engine::Image> turnMarker;
    std::array<glm::vec4, 2> turnMarkerColours{glm::vec4(1.0f), glm::vec4(1.0f)};
    engine::Ref<NewFeature> newFeature;
    engine::Ref<HardLevelData> hardnessdata;
    // Opens and closes the settings popup.
    engine::Ref<engine::Button> settingsButton;
    // The row between the board and the tray that holds the power-up buttons, left to right; its
    // panel opacity, if it has one, dims and locks them while the turn HUD is hidden.
    engine::Ref<engine::SceneObject> powerRow;
    std::vector<engine::Ref<PowerUI>> powerButtons;
    // The result screens' panels, hidden at every reset.
    engine::Ref<engine::SceneObject> LevelCompletePanel;
    engine::Ref<engine::SceneObject> LevelFailPanel;
    engine::Ref<engine::SceneObject> LevelFailPanelNPM;

    // The widgets above that a built scene must have, by field name, that are still empty.
    std::vector<std::string> MissingReferences() const;

    void UpdateCoinText(int coins);
    void UpdateTrophyText(int trophies);
    void UpdateLevelNumberText(int number);
    void UpdateMoves(int value);
    void UpdateMoves(int player, int enemy, float playerFiller, float enemyFiller);
    void UIAction(bool isactive);
    void TurnInfoStatus(GameChance state);
    void StartWaitInfo();
    void FinalBattleUI();
    void UpdateTime(int time);
    void CreateAnimationSequence();
    void ResetToOriginal();
    void ResetOutOfSpace();
    void Reset();
    // The two ways into a level behind the loading screen: the same level again, and the stored one.
    void ReloadLevel();
    void OnPlayButtonClick();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine TurnInfoRoutine(GameChance state);
    engine::Routine ReloadLevelRoutine();
    engine::Routine PlayButtonRoutine();
    void OnLevelStarted(int levelNumber, LevelSO::Hardness hardness);
    void FlashTimeWarning();
    void StopTurnInfo();
    void SetTurnBannersHidden();

    engine::RoutineHandle turnInfoRoutine;
};
