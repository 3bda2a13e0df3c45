/*
 * Drives a level's scripted steps and the upgrade lesson on the map, which share one overlay of
 * panel, instruction box and hand. Init chooses between them from the stored level and the saved
 * lesson flag. A script advances through Next, which raises counter and lets StartTutorial set up
 * the step, while the lesson advances through button listeners and CharacterData::OnDataUpdated.
 * Update then keeps the overlay in place from frame to frame and shows a hand that was waiting for
 * its piece. Reset stops the routines and unlights the cells, so Init runs it before starting
 * either one.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <optional>

#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "game/core/Coins.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/SavedProgress.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/level/ResultEvents.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/units/CharacterData.h"

namespace {

constexpr float kStartDelay = 0.5f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The hand travels for 1.3 s of each 2 s period, so it rests on the target for 0.7 s before it
// jumps back to the piece.
constexpr float kHandTravel = 1.3f;
constexpr float kHandPeriod = 2.0f;
constexpr float kProgressBarLift = 5.0f;
constexpr float kProgressBarTime = 0.2f;
// The instruction box slides out to the right and comes back from the left.
constexpr float kBoxOffX = 1100.0f;
constexpr float kBoxOutTime = 0.5f;
// Slightly longer than kBoxOutTime, so the slide out has ended and moved the box to the left side
// before the slide in starts.
constexpr float kBoxInDelay = 0.53f;
constexpr float kBoxInTime = 0.75f;
// The lesson's pulsing hand.
constexpr float kPulse = 0.1f;
constexpr float kPulseTime = 1.0f;
// Between the box and the card it sits under, in reference pixels: the gap between two cards.
constexpr float kBoxUnderGap = 24.0f;

// Zero-based like SavedProgress::LevelIndex, so 1 is the second level, whose levelNumber would be
// 2.
constexpr int kLessonLevelIndex = 1;
constexpr const char* kLessonTitle = "Upgrade";
constexpr const char* kOpenPanelMessage = "Tap to upgrade your Army";
// The amount is plain text, while CanBuyFirstCard reads the price from upgradeData, so a change of
// price needs a change here too.
constexpr const char* kBuyMessage = "Spend 300 coins to upgrade your brawler";
constexpr const char* kUpgradedMessage = "Perfect! Now, let\u2019s start a real battle!";
constexpr const char* kCannotBuyMessage = "Win more coins to upgrade. Close and play on!";

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// Switches the whole object that carries the component, not the component alone. An empty
// reference is skipped.
template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool active) {
    if (auto* c = component.Get()) c->object().SetActive(active);
}

}  // namespace

void TutorialManager::OnEnable() {
    // The callback holds a Ref and not a bare this, so a call that comes after the manager is gone
    // finds null and does nothing.
    const engine::Ref<TutorialManager> self(this);
    levelTornDown = ResultEvents::LevelTornDown.Subscribe(*this, [self] {
        if (auto* tutorial = self.Get()) tutorial->OnLevelTornDown();
    });
}

void TutorialManager::OnDisable() {
    ResultEvents::LevelTornDown.Unsubscribe(levelTornDown);
    levelTornDown = {};
}

// A script belongs to its level: once the level is gone (won, failed, left), nothing plays
// scripted any more, and the map's battle button, which is dead while a script runs, works again.
void TutorialManager::OnLevelTornDown() {
    // The lesson runs on the map and not in a level, so a teardown must not end it. Without a
    // running script there is nothing to clean up.
    if (lesson != Lesson::Off || !RunningScript()) return;
    Hide();
    ClearLeftoverPiece();
    isTutorial = false;
}

void TutorialManager::Start() {
    // These resting places are read before any step moves the bar or the box. Later moves are
    // measured from them, so reading them after a slide would shift the layout for good.
    if (auto* bar = progressBar.Get()) progressBarStartPos = bar->anchoredPosition.y;
    if (auto* box = TextBox.Get()) textBoxHomeX = box->anchoredPosition.x;
}

void TutorialManager::Update() {
    // The flag is cleared before ShowHand, which may set it again. The step is looked up by
    // counter, since the flag does not say which step it was raised for.
    if (handWaitsForPiece && ReadyPiece()) {
        handWaitsForPiece = false;
        if (const TutorialData* step = Step(counter); step && step->isHand) ShowHand(*step);
    }
    // The panel refreshes its cards whenever it opens or sells, which offers every affordable one.
    if (lesson == Lesson::OpenPanel || lesson == Lesson::BuyUpgrade) HoldBackOtherCards();
    // Runs before PlaceHand, which skips a hand that is inactive in the hierarchy. When a popup
    // closes, the canvas is back on in time for the hand to be placed in the same frame.
    StandBackForPopups();
    if (const engine::RectTransform* target = boxUnder.Get()) PlaceBoxUnder(*target);
    PlaceHand();
}

void TutorialManager::StandBackForPopups() {
    engine::SceneObject* canvas = screen.Get();
    if (!canvas) return;
    const bool covered =
        std::any_of(popups.begin(), popups.end(), [this](const engine::Ref<engine::SceneObject>& ref) {
            const engine::SceneObject* popup = ref.Get();
            // A popup the hand points into does not count as covering. Otherwise the upgrade
            // panel, if listed among the popups, would hide the very hand that points at its
            // buttons.
            return popup && popup->ActiveInHierarchy() && !PointsInto(*popup);
        });
    // The two flags are equal just when the canvas is in the wrong state, so SetActive is called
    // on a change and not every frame.
    if (canvas->ActiveSelf() == covered) canvas->SetActive(!covered);
    // The line the hand runs along belongs to the world; the steps show and hide its object.
    if (auto* line = handLine.Get()) line->SetEnabled(!covered);
}

bool TutorialManager::PointsInto(const engine::SceneObject& popup) const {
    const engine::RectTransform* target = handTarget.Get();
    return target && target->transform().IsChildOf(popup.transform());
}

void TutorialManager::OnDestroy() {
    RemoveLessonListeners();
}

// Checks the widgets a script draws with, in this order. The map and upgrade panel buttons are
// left out, and the lesson copes with those being empty.
std::string TutorialManager::MissingWidget() const {
    if (!panel) return "panel";
    if (!TextBox) return "TextBox";
    if (!infoText) return "infoText";
    if (!infoTitleText) return "infoTitleText";
    if (!handImage) return "handImage";
    if (!handLine) return "handLine";
    return {};
}

// ---- the script ----

void TutorialManager::Init() {
    SetActive(panel, false);
    // Old routines, lit cells and lesson listeners go before the new choice is made, so calling
    // Init again does not leave two hands or doubled listeners running.
    Reset();
    RemoveLessonListeners();
    lesson = Lesson::Off;
    isTutorial = false;
    ClearLeftoverPiece();
    const int stored = SavedProgress::LevelIndex();
    const auto found =
        std::find_if(tutorialInfo.begin(), tutorialInfo.end(),
                     [stored](const TutorialInfo& info) { return info.levelNumber == stored + 1; });
    // The stored index is zero-based and levelNumber is 1-based: a stored 0 finds the script with
    // levelNumber 1. With no match infoIndex is -1, and RunningScript gives null from then on.
    infoIndex = found == tutorialInfo.end() ? -1 : static_cast<int>(found - tutorialInfo.begin());
    isTutorial = infoIndex >= 0;
    // The lesson belongs to the map: a level started before it was finished plays as usual.
    const GridManager* grid = GridManager::Instance();
    // A grid without a LevelObject counts as the map, and so does having no grid at all.
    const bool onMap = !grid || !grid->LevelObject;
    if (stored == kLessonLevelIndex && PlayerPrefs::GetInt(PrefKeys::TutorialUpgrade, 0) == 0 && onMap) {
        // The lesson is tested before the script and returns, so if both fit, the lesson wins and
        // the script's routine is not started.
        StartUpgradeLesson();
        return;
    }
    if (isTutorial) {
        counter = 0;
        characterSpawn = 0;
        blockSpawn = 0;
        SetActive(panel, true);
        StopRoutine(startRoutine);
        // The handle is kept so that Reset can cancel the start. If Hide is called within the
        // first half second, StartTutorial does not run.
        startRoutine = StartRoutine(DelayedStart());
        return;
    }
    MoveProgressBar(progressBarStartPos, 0.0f);
    SetActive(panel, false);
    Reset();
}

engine::Routine TutorialManager::DelayedStart() {
    co_await engine::Wait(kStartDelay);
    StartTutorial();
}

// Being in tutorial mode is not enough: the upgrade lesson also sets isTutorial, usually with
// infoIndex at -1, and then this returns null.
const TutorialInfo* TutorialManager::RunningScript() const {
    if (!isTutorial || infoIndex < 0 || infoIndex >= static_cast<int>(tutorialInfo.size())) return nullptr;
    return &tutorialInfo[static_cast<std::size_t>(infoIndex)];
}

// Out of range gives null instead of a clamped step, and callers rely on that to notice the end of
// the script.
const TutorialData* TutorialManager::Step(int index) const {
    const TutorialInfo* script = RunningScript();
    if (!script || index < 0 || index >= static_cast<int>(script->tutorialData.size())) return nullptr;
    return &script->tutorialData[static_cast<std::size_t>(index)];
}

// A script without steps gives -1, while no script gives 0. PreCharacterIndexIncrement raises the
// -1 to 0 before it clamps.
int TutorialManager::LastStepIndex() const {
    const TutorialInfo* script = RunningScript();
    return script ? static_cast<int>(script->tutorialData.size()) - 1 : 0;
}

void TutorialManager::StartTutorial() {
    const TutorialData* step = Step(counter);
    if (!step) return;
    handWaitsForPiece = false;
    if (step->isHand) {
        // If the piece has not been dealt yet the hand is left out here, and InvokeHand can show
        // it later for the same step.
        if (TutorialPiece()) ShowHand(*step);
    } else {
        StopHand();
        RestoreCells();
    }
    ShowTextBox(step->showTextbox);
    // With the box shown the bar rests 5 above its start position, otherwise at the start position
    // itself. The target is absolute, so repeated steps do not add up.
    MoveProgressBar(progressBarStartPos + (step->showTextbox ? kProgressBarLift : 0.0f), kProgressBarTime);
    SetMessage(step->title, step->message);
    // Comes last because a start event may override what was just set: ResetPRogressBar replaces
    // the bar's move, and the text box events slide the box that ShowTextBox switched.
    FireStartEvent(step->startfunction);
}

void TutorialManager::InvokeHand() {
    const TutorialData* step = Step(counter);
    if (step && step->isHand && TutorialPiece()) ShowHand(*step);
}

// Advances by at most one step, and only when the following step waits for this very event. If
// step 1 waits for Placed, a Complete reported during step 0 leaves counter at 0. After the last
// step there is nothing to find, so counter stays put.
void TutorialManager::Next(TutorialState cstate) {
    if (!isTutorial) return;
    // Hidden before the event is compared, so the line goes away even when the script does not
    // advance.
    SetObjectActive(handLine, false);
    const TutorialData* next = Step(counter + 1);
    if (!next || next->invokeState != cstate) return;
    ++counter;
    StartTutorial();
}

void TutorialManager::PreCharacterIndexIncrement() {
    if (!isTutorial) return;
    const int last = std::max(0, LastStepIndex());
    // Piece and units move two steps together, so they keep coming from the same step. In a script
    // of four steps the index goes 0, 2, 3 and then stays at 3.
    blockSpawn = std::min(blockSpawn + 2, last);
    characterSpawn = std::min(characterSpawn + 2, last);
}

// Reads blockSpawn, which moves apart from counter, so the piece dealt may belong to another step
// than the one on display. The AI getters below read counter instead.
const engine::Template* TutorialManager::GetCurrentBlockSystem() const {
    const TutorialData* step = Step(blockSpawn);
    return step ? step->spawnBlockSystem : nullptr;
}

std::vector<const engine::Template*> TutorialManager::GetCurrentCharacter() const {
    const TutorialData* step = Step(characterSpawn);
    return step ? step->blockCharacters : std::vector<const engine::Template*>{};
}

const engine::Template* TutorialManager::GetCurrentAIBlockSystem() const {
    const TutorialData* step = Step(counter);
    return step ? step->spawnBlockSystem : nullptr;
}

std::vector<const engine::Template*> TutorialManager::GetCurrentAICharacter() const {
    const TutorialData* step = Step(counter);
    return step ? step->blockCharacters : std::vector<const engine::Template*>{};
}

PlacementType TutorialManager::GetCurrentPlacement() const {
    const TutorialData* step = Step(counter);
    // Without a step the placement is unrestricted, so code that asks outside a script gets Any.
    return step ? step->placementType : PlacementType::Any;
}

void TutorialManager::FireStartEvent(TutorialData::StartEvent event) {
    switch (event) {
        case TutorialData::StartEvent::StartMainFight:
            if (auto* grid = GridManager::Instance()) grid->StartMainFight();
            break;
        case TutorialData::StartEvent::EnableTextBox:
            EnableTextBox();
            break;
        case TutorialData::StartEvent::DisableTextBox:
            DisableTextBox();
            break;
        case TutorialData::StartEvent::ResetPRogressBar:
            ResetPRogressBar();
            break;
        case TutorialData::StartEvent::None:
            break;
    }
}

BlockSystem* TutorialManager::TutorialPiece() const {
    const GridManager* grid = GridManager::Instance();
    const BlockSpawner* tray = grid ? grid->spawner.Get() : nullptr;
    return tray ? tray->tutorialHolder.Get() : nullptr;
}

// A tutorial level left before its moves were spent (a forced result, a teardown) still holds its
// piece in the tutorial slot, over the middle slot of the tray: the next level must not offer it, and
// a replay starts again from step 0's piece.
void TutorialManager::ClearLeftoverPiece() {
    GridManager* grid = GridManager::Instance();
    BlockSpawner* tray = grid ? grid->spawner.Get() : nullptr;
    if (!tray) return;
    if (BlockSystem* piece = tray->tutorialHolder.Get()) scene().Destroy(piece->object());
    // Emptied at once, so TutorialPiece returns null from here on and a new step cannot point at
    // the old piece.
    tray->tutorialHolder.Reset();
}

// ---- the hand and the box ----

BlockSystem* TutorialManager::ReadyPiece() const {
    BlockSystem* piece = TutorialPiece();
    return piece && !piece->blocks.empty() ? piece : nullptr;
}

// Points the hand from the piece to the cells it should land on and lights them. The cells, the
// finger point and then the hand are worked out in that order, since each needs the one before it.
void TutorialManager::ShowHand(const TutorialData& step) {
    BlockSystem* piece = ReadyPiece();
    if (!piece) {
        // A piece without blocks is still on its way, so Update tries again. With no piece at all
        // nothing is awaited, and InvokeHand has to bring the hand back.
        handWaitsForPiece = TutorialPiece() != nullptr;
        return;
    }
    StopHand();
    // Must precede GetHighlightedCell, which is handed the same list. Cells dropped from it while
    // still lit would keep their highlight colour.
    RestoreCells();
    piece->GetHighlightedCell(step.placementType, highlightedGridcell);
    const Gridcell* target = highlightedGridcell.empty() ? nullptr : highlightedGridcell.front().Get();
    if (!target) {
        engine::Log::Warning("tutorial step {}: no cell of the board takes its piece", counter);
        return;
    }
    // The hand ends where the finger has to be for the piece to land on the lit cells: following it
    // with the finger makes the drop.
    const std::optional<glm::vec3> finger = piece->FingerPointFor(highlightedGridcell);
    if (!finger) {
        engine::Log::Warning("tutorial step {}: the lit cells do not match its piece", counter);
        // Clearing is enough here, because the cells are not coloured until the end of this
        // method.
        highlightedGridcell.clear();
        return;
    }
    // The path starts one unit above the piece's own position.
    const glm::vec3 from = piece->transform().Position() + kUp;
    const glm::vec3 to = *finger;
    if (auto* line = handLine.Get(); line && step.isLine) {
        line->positions = {from, to};
        line->object().SetActive(true);
    }
    handRoutine = StartRoutine(HandRoutine(from, to));
    for (const auto& ref : highlightedGridcell) {
        if (auto* cell = ref.Get()) cell->ChangeHighLightColor();
    }
}

// Repeats the hand's travel until StopHand ends the routine. It moves only handWorld; PlaceHand
// turns that into a place on the canvas, so the hand stays right if the camera moves.
engine::Routine TutorialManager::HandRoutine(glm::vec3 from, glm::vec3 to) {
    engine::Image* hand = handImage.Get();
    if (!hand) co_return;
    hand->object().SetActive(true);
    engine::Tweens::Kill(*hand);
    hand->transform().SetLocalScale(glm::vec3(1.0f));
    // A UI target left from the lesson is dropped, since the hand follows either the world or a
    // button.
    handTarget.Reset();
    handOverWorld = true;
    const engine::Ref<TutorialManager> self(this);
    while (true) {
        handWorld = from;
        engine::Tweens::Float(*hand, 0.0f, 1.0f, kHandTravel, [self, from, to](float f) {
            if (auto* tutorial = self.Get()) tutorial->handWorld = glm::mix(from, to, f);
        });
        co_await engine::Wait(kHandPeriod);
    }
}

// Can be called with no hand showing. It clears both ways of aiming, so PlaceHand has nothing to
// follow until a new hand is set up.
void TutorialManager::StopHand() {
    if (handRoutine) StopRoutine(handRoutine);
    handRoutine = {};
    handOverWorld = false;
    handTarget.Reset();
    if (auto* hand = handImage.Get()) {
        engine::Tweens::Kill(*hand);
        engine::Tweens::Kill(hand->object());
        // The lesson's pulse changes the scale, so it is put back to 1 for the next user of the
        // hand.
        hand->transform().SetLocalScale(glm::vec3(1.0f));
        hand->object().SetActive(false);
    }
    SetObjectActive(handLine, false);
}

void TutorialManager::RestoreCells() {
    for (const auto& ref : highlightedGridcell) {
        if (auto* cell = ref.Get()) cell->ChangeOriginalColor();
    }
    highlightedGridcell.clear();
}

// Brings either kind of target to a screen point first, then to the anchored position that the
// hand's rectangle needs. A hidden hand is left where it is.
void TutorialManager::PlaceHand() {
    engine::Image* hand = handImage.Get();
    if (!hand || !hand->object().ActiveInHierarchy()) return;
    auto* rect = hand->object().GetComponent<engine::RectTransform>();
    if (!rect) return;
    glm::vec2 point;
    if (handOverWorld) {
        const engine::Camera* camera = engine::Camera::Main(scene());
        if (!camera) return;
        point = glm::vec2(camera->WorldToScreenPoint(handWorld));
    } else if (const engine::RectTransform* target = handTarget.Get()) {
        point = engine::UiLayout::ScreenRect(*target).Center();
    } else {
        return;
    }
    rect->anchoredPosition = engine::UiLayout::AnchoredPositionAt(*rect, point);
}

bool TutorialManager::HandScreenPoint(glm::vec2& out) const {
    const engine::Image* hand = handImage.Get();
    if (!hand || !hand->object().ActiveInHierarchy() || (!handOverWorld && !handTarget)) return false;
    const auto* rect = hand->object().GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::UiRect box = engine::UiLayout::ScreenRect(*rect);
    // The pivot is a fraction of the rectangle: with x from 100 to 200 and a pivot of 0.25, the
    // point lies at x 125.
    out = box.min + (box.max - box.min) * rect->pivot;
    return true;
}

void TutorialManager::Reset() {
    handWaitsForPiece = false;
    // Without this Update would go on moving the box under a card of the upgrade panel.
    boxUnder.Reset();
    ShowTextBox(false);
    StopRoutine(startRoutine);
    StopHand();
    RestoreCells();
}

void TutorialManager::Hide() {
    Reset();
    SetActive(panel, false);
}

void TutorialManager::ShowTextBox(bool shown) {
    SetObjectActive(TextBox, shown);
}

void TutorialManager::SetMessage(const std::string& title, const std::string& message) {
    if (auto* text = infoText.Get()) text->text = message;
    if (auto* text = infoTitleText.Get()) text->text = title;
}

void TutorialManager::MoveProgressBar(float y, float seconds) {
    engine::RectTransform* bar = progressBar.Get();
    if (!bar) return;
    // An older move is stopped first, or two tweens would pull the bar to different heights. This
    // matters for the instant case too, where a running tween would overwrite the new value.
    engine::Tweens::Kill(*bar);
    if (seconds <= 0.0f) {
        bar->anchoredPosition.y = y;
        return;
    }
    engine::Tweens::AnchorTo(*bar, {bar->anchoredPosition.x, y}, seconds);
}

void TutorialManager::EnableTextBox() {
    // Has to come first, because it kills the box's tweens and would cancel the slide in if called
    // after it. From this call the box is home after 0.53 + 0.75 = 1.28 s.
    DisableTextBox();
    engine::RectTransform* box = TextBox.Get();
    if (!box) return;
    box->object().SetActive(true);
    engine::Tweens::AnchorTo(*box, {textBoxHomeX, box->anchoredPosition.y}, kBoxInTime).SetDelay(kBoxInDelay);
}

void TutorialManager::DisableTextBox() {
    engine::RectTransform* box = TextBox.Get();
    if (!box) return;
    engine::Tweens::Kill(*box);
    const engine::Ref<engine::RectTransform> ref(box);
    engine::Tweens::AnchorTo(*box, {kBoxOffX, box->anchoredPosition.y}, kBoxOutTime).OnComplete([ref] {
        // Once out on the right, the box jumps to the same distance on the left, where
        // EnableTextBox brings it in from. The object stays active, merely off to the side.
        if (auto* b = ref.Get()) b->anchoredPosition.x = -kBoxOffX;
    });
}

void TutorialManager::ResetPRogressBar() {
    MoveProgressBar(progressBarStartPos, kProgressBarTime);
}

// ---- the upgrade lesson ----

void TutorialManager::StartUpgradeLesson() {
    isTutorial = true;
    lesson = Lesson::OpenPanel;
    SetActive(panel, true);
    ShowTextBox(true);
    const engine::RectTransform* box = TextBox.Get();
    const engine::Canvas* canvas = box ? box->object().GetComponentInParent<engine::Canvas>() : nullptr;
    // Anchored positions are reference pixels, so the middle of the screen is half the reference height.
    const int height = canvas ? static_cast<int>(canvas->referenceResolution.y) : 0;
    PlaceBox({0.0f, static_cast<float>(-(height / 2))});
    SetMessage(kLessonTitle, kOpenPanelMessage);
    SetInteractable(BattleButton, false);
    SetInteractable(LeaderboardButton, false);
    // The player cannot leave the panel before the lesson allows it; AskToClose turns this button
    // and the other two back on.
    SetInteractable(upgradeCrossButton, false);
    PointHandAt(upgradeButton.Get());
    const engine::Ref<TutorialManager> self(this);
    if (auto* button = upgradeButton.Get()) {
        upgradeListener = button->AddListener([self] {
            if (auto* tutorial = self.Get()) tutorial->OnUpgradeButtonPressed();
        });
    }
    upgradedSubscription = CharacterData::OnDataUpdated.Subscribe(*this, [self] {
        if (auto* tutorial = self.Get()) tutorial->OnUnitUpgraded();
    });
}

void TutorialManager::OnUpgradeButtonPressed() {
    // Later presses of the same button find another stage and are ignored.
    if (lesson != Lesson::OpenPanel) return;
    lesson = Lesson::BuyUpgrade;
    boxUnder = engine::Ref<engine::RectTransform>(FirstCardOrClose());
    // Keeps the first card in view while the hand points at it. AskToClose turns scrolling on
    // again.
    if (auto* scroll = scrollRect.Get()) scroll->SetEnabled(false);
    if (!CanBuyFirstCard()) {
        // Nothing to buy now: the lesson lets the player go and comes back on the next visit.
        AskToClose(kCannotBuyMessage);
        return;
    }
    SetMessage(kLessonTitle, kBuyMessage);
    // Taking front() needs no check, since CanBuyFirstCard has already returned false for an empty
    // list or an empty first reference.
    PointHandAt(cardUpgradeButtons.front().Get());
}

void TutorialManager::HoldBackOtherCards() {
    // Starts at 1 because card 0 is the one to buy. Nothing here switches the others on again;
    // that is left to the panel's own refresh.
    for (std::size_t i = 1; i < cardUpgradeButtons.size(); ++i) SetInteractable(cardUpgradeButtons[i], false);
}

bool TutorialManager::CanBuyFirstCard() const {
    const engine::Button* buy = cardUpgradeButtons.empty() ? nullptr : cardUpgradeButtons.front().Get();
    const GridManager* grid = GridManager::Instance();
    const CharacterData* first =
        grid && !grid->OrderedCharacterDataList.empty() ? grid->OrderedCharacterDataList.front() : nullptr;
    if (!buy || !first) return false;
    // The current level is also the index of the next upgrade: at level 1 the price is
    // upgradeData[1]. With five entries, level 5 has no next one and cannot be bought.
    const auto next = static_cast<std::size_t>(first->level);
    return next < first->upgradeData.size() && Coins::GetCoin() >= first->upgradeData[next].upgradeCost;
}

void TutorialManager::OnUnitUpgraded() {
    // Once the stage is ClosePanel, further upgrades are ignored, so AskToClose does not add a
    // second close listener.
    if (lesson != Lesson::OpenPanel && lesson != Lesson::BuyUpgrade) return;
    // Saved at the purchase, not at the closing, so the lesson does not return if the player quits
    // with the panel open.
    PlayerPrefs::SetInt(PrefKeys::TutorialUpgrade, 1);
    AskToClose(kUpgradedMessage);
}

void TutorialManager::AskToClose(const std::string& message) {
    // Set first, since Update holds back the other cards during the two earlier stages only.
    lesson = Lesson::ClosePanel;
    if (auto* scroll = scrollRect.Get()) scroll->SetEnabled(true);
    SetInteractable(BattleButton, true);
    SetInteractable(upgradeCrossButton, true);
    SetInteractable(LeaderboardButton, true);
    SetMessage(kLessonTitle, message);
    engine::Button* close = upgradeCrossButton.Get();
    if (!close) {
        // No panel to close: the lesson has nothing left to show.
        EndUpgradeLesson();
        return;
    }
    PointHandAt(close);
    const engine::Ref<TutorialManager> self(this);
    closeListener = close->AddListener([self] {
        if (auto* tutorial = self.Get()) tutorial->OnCloseButtonPressed();
    });
}

void TutorialManager::OnCloseButtonPressed() {
    // The listener alone is not proof that the lesson still waits for a close, so the stage is
    // checked too.
    if (lesson == Lesson::ClosePanel) EndUpgradeLesson();
}

void TutorialManager::EndUpgradeLesson() {
    RemoveLessonListeners();
    lesson = Lesson::Off;
    Reset();
    isTutorial = false;
    Hide();
}

// Safe to repeat: the ids and the token are cleared, and 0 means that no listener is held. Init,
// the end of the lesson and OnDestroy all come through here.
void TutorialManager::RemoveLessonListeners() {
    if (auto* button = upgradeButton.Get(); button && upgradeListener)
        button->RemoveListener(upgradeListener);
    if (auto* button = upgradeCrossButton.Get(); button && closeListener)
        button->RemoveListener(closeListener);
    upgradeListener = 0;
    closeListener = 0;
    if (upgradedSubscription) CharacterData::OnDataUpdated.Unsubscribe(upgradedSubscription);
    upgradedSubscription = {};
}

void TutorialManager::PointHandAt(const engine::Button* button) {
    StopHand();
    engine::Image* hand = handImage.Get();
    // StopHand has already run, so a missing button leaves the hand hidden and not on its former
    // target.
    if (!hand || !button) return;
    handTarget = engine::Ref<engine::RectTransform>(button->object().GetComponent<engine::RectTransform>());
    hand->object().SetActive(true);
    // Placed at once, so the hand does not show for a frame at its old position.
    PlaceHand();
    engine::Tweens::PunchScale(hand->transform(), glm::vec3(kPulse), kPulseTime, 0, 1.0f)
        .SetLoops(-1, engine::Loop::Yoyo);
}

engine::RectTransform* TutorialManager::FirstCardOrClose() const {
    const engine::Button* buy = cardUpgradeButtons.empty() ? nullptr : cardUpgradeButtons.front().Get();
    // The buy button's parent is taken as the card, so the box lines up with the whole card and
    // not just its button.
    if (engine::SceneObject* card = buy ? buy->object().Parent() : nullptr)
        return card->GetComponent<engine::RectTransform>();
    const engine::Button* close = upgradeCrossButton.Get();
    return close ? close->object().GetComponent<engine::RectTransform>() : nullptr;
}

void TutorialManager::PlaceBoxUnder(const engine::RectTransform& target) {
    engine::RectTransform* box = TextBox.Get();
    const engine::Canvas* canvas = box ? box->object().GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    const engine::UiRect under = engine::UiLayout::ScreenRect(target);
    // The rectangle is in screen pixels and the gap in reference pixels, hence the scale: at a
    // factor of 1.5 the 24 become 36. Subtracting from min.y puts the point below the lower edge.
    box->anchoredPosition = engine::UiLayout::AnchoredPositionAt(
        *box, {under.Center().x, under.min.y - kBoxUnderGap * canvas->ScaleFactor()});
}

void TutorialManager::PlaceBox(glm::vec2 anchored) {
    if (auto* box = TextBox.Get()) {
        // A slide still running would carry the box away from the position set here.
        engine::Tweens::Kill(*box);
        box->anchoredPosition = anchored;
    }
}

void TutorialManager::SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (auto* b = button.Get()) b->interactable = interactable;
}
