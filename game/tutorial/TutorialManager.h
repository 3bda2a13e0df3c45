#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/GenericSingletonClass.h"
#include "game/level/LevelSO.h"
#include "game/tutorial/TutorialInfo.h"

class BlockSystem;
class Gridcell;

// The scripted first level and the upgrade lesson on the map after the first win. A script walks
// its steps on the events the game reports through Next; while a script or the lesson runs,
// isTutorial is set and the game deals the script's pieces, units and placements.
class TutorialManager : public GenericSingletonClass<TutorialManager> {
public:
    using TutorialState = TutorialData::State;

    // The stages of the upgrade lesson, in order; Off when it is not running.
    enum class Lesson { Off, OpenPanel, BuyUpgrade, ClosePanel };

    engine::Ref<engine::SceneObject> panel;      // the overlay
    engine::Ref<engine::RectTransform> TextBox;  // the instruction box
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> infoTitleText;
    engine::Ref<engine::Image> handImage;
    std::vector<TutorialInfo> tutorialInfo;
    bool isTutorial = false;
    engine::Ref<engine::LineRenderer> handLine;
    // The map's buttons the lesson points at or holds back.
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Button> LeaderboardButton;
    engine::Ref<engine::Button> BattleButton;
    // The upgrade panel's parts, filled by the panel when it is built: its close button, its card
    // list and each card's buy button in card order. Left empty, the lesson ends without a purchase.
    engine::Ref<engine::Button> upgradeCrossButton;
    engine::Ref<engine::ScrollView> scrollRect;
    std::vector<engine::Ref<engine::Button>> cardUpgradeButtons;
    engine::Ref<engine::RectTransform> progressBar;
    // The canvas the overlay draws on, and the popups it stands back for: while one is open that the
    // hand does not point into, the canvas is off and neither the card nor the hand nor its line shows.
    engine::Ref<engine::SceneObject> screen;
    std::vector<engine::Ref<engine::SceneObject>> popups;
    float progressBarStartPos = 0.0f;
    int counter = 0;
    int characterSpawn = 0;
    int infoIndex = 0;
    std::vector<engine::Ref<Gridcell>> highlightedGridcell;
    engine::RoutineHandle handRoutine;
    int blockSpawn = 0;

    void Init();
    void InvokeHand();
    void Next(TutorialState cstate);
    void PreCharacterIndexIncrement();
    void Reset();
    void Hide();
    void EnableTextBox();
    void DisableTextBox();
    void ResetPRogressBar();

    const engine::Template* GetCurrentBlockSystem() const;
    std::vector<const engine::Template*> GetCurrentCharacter() const;
    const engine::Template* GetCurrentAIBlockSystem() const;
    std::vector<const engine::Template*> GetCurrentAICharacter() const;
    PlacementType GetCurrentPlacement() const;

    // The script running now, or null.
    const TutorialInfo* RunningScript() const;
    Lesson LessonStage() const { return lesson; }
    // Where the hand points now, on the screen; false while it is hidden.
    bool HandScreenPoint(glm::vec2& out) const;
    // Names the first reference the builder left empty; empty when all are there.
    std::string MissingWidget() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    const TutorialData* Step(int index) const;
    int LastStepIndex() const;
    void StartTutorial();
    void ShowHand(const TutorialData& step);
    // The tray's tutorial piece, once it has its blocks.
    BlockSystem* ReadyPiece() const;
    void StopHand();
    void RestoreCells();
    void ShowTextBox(bool shown);
    void MoveProgressBar(float y, float seconds);
    void FireStartEvent(TutorialData::StartEvent event);
    BlockSystem* TutorialPiece() const;
    void ClearLeftoverPiece();
    engine::Routine DelayedStart();
    engine::Routine HandRoutine(glm::vec3 from, glm::vec3 to);
    void PlaceHand();
    void StandBackForPopups();
    bool PointsInto(const engine::SceneObject& popup) const;
    // In the upgrade panel the box sits under the first card, off the panel's title and close button
    // and off the card's buy button; the panel grows in, so it follows the card every frame.
    void PlaceBoxUnder(const engine::RectTransform& target);
    void OnLevelTornDown();

    // The upgrade lesson.
    void StartUpgradeLesson();
    void OnUpgradeButtonPressed();
    void OnUnitUpgraded();
    void OnCloseButtonPressed();
    void AskToClose(const std::string& message);
    void EndUpgradeLesson();
    void PointHandAt(const engine::Button* button);
    void PlaceBox(glm::vec2 anchored);
    // The first card of the upgrade panel, or its close button when it shows none.
    engine::RectTransform* FirstCardOrClose() const;
    void SetMessage(const std::string& title, const std::string& message);
    bool CanBuyFirstCard() const;
    // Only the first card's upgrade is on offer until the lesson's purchase.
    void HoldBackOtherCards();
    static void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable);
    void RemoveLessonListeners();

    engine::RoutineHandle startRoutine;
    // Where the builder put the instruction box across the screen; it slides back in to there.
    float textBoxHomeX = 0.0f;
    engine::EventToken levelTornDown;
    // The hand follows either a point of the world (over the board) or a UI element (on the map).
    bool handOverWorld = false;
    // A step that starts while its piece is still growing into the tray points once the piece is there.
    bool handWaitsForPiece = false;
    glm::vec3 handWorld{0.0f};
    engine::Ref<engine::RectTransform> handTarget;
    engine::Ref<engine::RectTransform> boxUnder;

    Lesson lesson = Lesson::Off;
    engine::Button::ListenerId upgradeListener = 0;
    engine::Button::ListenerId closeListener = 0;
    engine::EventToken upgradedSubscription;
};
