#include "game/bot/ScreenTapper.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPicker.h"
#include "game/bot/TutorialFollower.h"
#include "game/level/GridManager.h"
#include "game/ui/CharacterUnlockUI.h"
#include "game/ui/MapCanvas.h"
#include "game/ui/PowerUI.h"
#include "game/ui/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "game/ui/leaderboard/Leaderboard.h"

namespace {

constexpr int kLookupPeriodFrames = 60;
// Smaller than this (in screen pixels) a button is still growing in: no fingertip aims at it yet.
constexpr float kSmallestTarget = 40.0f;
// A tap the button did not take (it still stands there this long after) is tried again.
constexpr int kRetapFrames = 60;

bool SameRect(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min == b.min && a.max == b.max;
}

bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

}  // namespace

std::optional<glm::vec2> ScreenTapper::Choose(engine::Scene& scene) {
    const Candidate candidate = Find(scene);
    engine::Button* button = candidate.button;
    const std::optional<engine::UiRect> rect = button ? Placed(*button) : std::nullopt;
    if (!rect) {
        Forget();
        return std::nullopt;
    }
    if (tapped.Get() == button && --framesUntilRetap > 0) return std::nullopt;
    const bool moved = watched.Get() != button || !SameRect(watchedRect, *rect);
    watched = engine::Ref<engine::Button>(button);
    watchedRect = *rect;
    if (candidate.settle && moved) return std::nullopt;
    if (candidate.counting && !policy.hurry) return std::nullopt;
    // Whether something covers it is asked only now: picking walks every canvas of the scene.
    if (!Uncovered(scene, *button, *rect)) {
        Forget();
        return std::nullopt;
    }
    tapped = engine::Ref<engine::Button>(button);
    framesUntilRetap = kRetapFrames;
    return rect->Center();
}

void ScreenTapper::Forget() {
    // Gone (or out of reach): the next showing of a button may be tapped again.
    tapped.Reset();
    watched.Reset();
}

ScreenTapper::Candidate ScreenTapper::Find(engine::Scene& scene) {
    // The popup can open over a level or over a result; it is answered first.
    if (Candidate unlock = FromUnlockPopup(scene); unlock.button) return unlock;
    // The lesson on the map holds the map's own buttons until its hand's last target is tapped.
    if (engine::Button* lesson = TutorialFollower::LessonButton()) return {lesson, true, false};
    if (Candidate claim = FromPowerUnlock(); claim.button) return claim;
    if (Candidate result = FromResultScreens(); result.button) return result;
    // The HUD's power buttons stand still: a tap goes in before the turn's drop starts.
    if (engine::Button* power = powers.Next(scene)) return {power, false, false};
    return FromMap(scene);
}

ScreenTapper::Candidate ScreenTapper::FromPowerUnlock() {
    const UIManager* ui = UIManager::Instance();
    if (!ui) return {};
    for (const auto& ref : ui->powerButtons) {
        const PowerUI* power = ref.Get();
        if (power && power->UnlockPanelOpen()) return {power->claimButton.Get(), true, false};
    }
    return {};
}

ScreenTapper::Candidate ScreenTapper::FromUnlockPopup(engine::Scene& scene) {
    if (!unlockPopup && --framesUntilLookup <= 0) {
        unlockPopup = engine::Ref<CharacterUnlockUI>(scene.FindComponent<CharacterUnlockUI>(true));
        framesUntilLookup = kLookupPeriodFrames;
    }
    const CharacterUnlockUI* popup = unlockPopup.Get();
    engine::Button* button = popup ? popup->continueButton.Get() : nullptr;
    if (!button || !button->object().ActiveInHierarchy()) return {};
    return {button, true, false};
}

ScreenTapper::Candidate ScreenTapper::FromResultScreens() const {
    const ResultScreens* screens = ResultScreens::Instance();
    const UIManager* ui = UIManager::Instance();
    if (!screens || !ui || !screens->Showing()) return {};
    const bool counting = !screens->CountersFinished();
    if (Shown(ui->LevelFailPanel)) {
        engine::Button* buy = screens->buyMoveButton.Get();
        // A continue with nobody to bring back charges nothing and fails the level again at the same
        // price: bought, it would be bought for ever.
        const GridManager* grid = GridManager::Instance();
        const bool buying =
            policy.buyContinues && buy && buy->IsInteractable() && grid && grid->HasArmyToRevive();
        return {buying ? buy : screens->retryButton.Get(), !policy.hurry, counting};
    }
    auto* board = Quillsend::FakeLeaderboard::Leaderboard::Instance();
    const auto* popup = board ? board->CurrentPopup() : nullptr;
    if (!popup || !Shown(ui->LevelCompletePanel)) return {};
    return {popup->nextButton.Get(), !policy.hurry, counting};
}

ScreenTapper::Candidate ScreenTapper::FromMap(engine::Scene& scene) {
    const MapCanvas* map = MapCanvas::Instance();
    if (map) {
        if (engine::Button* shop = shopper.Next(scene, *map)) return {shop, true, false};
    }
    const engine::SceneObject* panel = map ? map->Panel() : nullptr;
    const engine::Text* label = map ? map->battleText.Get() : nullptr;
    engine::SceneObject* playButton = label ? label->object().Parent() : nullptr;
    if (!panel || !panel->ActiveInHierarchy() || !playButton) return {};
    // The map replays the coins just won on its counter.
    const engine::Text* counter = map->coinText.Get();
    return {playButton->GetComponent<engine::Button>(), true,
            counter && engine::Tweens::IsTweening(*counter)};
}

std::optional<engine::UiRect> ScreenTapper::Placed(const engine::Button& button) {
    if (!button.IsInteractable()) return std::nullopt;
    const auto* rect = button.object().GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const engine::UiRect screen = engine::UiLayout::ScreenRect(*rect);
    if (screen.Size().x < kSmallestTarget || screen.Size().y < kSmallestTarget) return std::nullopt;
    return screen;
}

bool ScreenTapper::Uncovered(engine::Scene& scene, const engine::Button& button,
                             const engine::UiRect& screen) {
    return engine::PickUi(scene, screen.Center()) == &button;
}

std::optional<engine::UiRect> ScreenTapper::Reachable(engine::Scene& scene, engine::Button& button) {
    const std::optional<engine::UiRect> screen = Placed(button);
    if (!screen || !Uncovered(scene, button, *screen)) return std::nullopt;
    return screen;
}
