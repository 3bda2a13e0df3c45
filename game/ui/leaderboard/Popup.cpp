/*
 * Plays a rank change: fills the list with invented rows around the player's new place, then
 * counts the player's rank from old to new while the list scrolls, renumbering the rows as they
 * are passed. A showing goes from Reset to Show, through the frame's growth, to the count and
 * scroll, and ends when the scroll completes. The counter's steps and the final step share travel,
 * which Show must fill first. ShowLevelComplete belongs after Reset, which hides its panel and
 * clears leavesThroughNext.
 */
#include "game/ui/leaderboard/Popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineWait.h"
#include "engine/tween/Tweens.h"
#include "game/core/Saturating.h"
#include "game/core/Trophy.h"

namespace Quillsend::FakeLeaderboard {

namespace {

constexpr glm::vec4 kPlayerText{1.0f, 1.0f, 0.0f, 1.0f};
constexpr float kMiddle = 0.5f;

void SetFrameScale(const engine::Ref<engine::SceneObject>& frame, float scale) {
    if (auto* f = frame.Get()) f->transform().SetLocalScale(glm::vec3(scale));
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

}  // namespace

int Popup::PlayerRow(bool isUp, int newRank, int rows) {
    // Moving up lands on the third row, or on row 0 or 1 for ranks 1 and 2. Moving down lands on
    // the third row from the bottom, index 7 of 10.
    int row = isUp ? (newRank < 3 ? newRank - 1 : 2) : rows - 3;
    // Rows above the player's are one place better each: near the top there is no room for them.
    row = std::min(row, newRank - 1);
    // A list of fewer than three rows can make the index negative, and an empty one still yields
    // 0, so callers check rows before indexing.
    return std::clamp(row, 0, std::max(rows - 1, 0));
}

int Popup::RowRank(int newRank, int row, int playerRow) {
    // Landing at rank 50 on row 2, row 0 shows 48 and row 4 shows 52.
    return Saturating::Add(newRank, row - playerRow);
}

int Popup::RowTrophies(int playerTrophies, int row, int playerRow) {
    // Each row up is worth 5 trophies more: a player with 100 on row 2 has 110 on row 0 and 90 on
    // row 4. Near either limit several rows can show the same number.
    return std::clamp(Saturating::Add(playerTrophies, 5 * (playerRow - row)), 0, kMaxRowTrophies);
}

void Popup::Reset() {
    // A hide still shrinking the frame would deactivate the popup being shown again.
    engine::Tweens::Kill(object());
    if (auto* view = scrollView.Get()) engine::Tweens::Kill(*view);
    // Unhooked before travel is emptied, or a count still running would renumber the rows from a
    // blank move.
    if (auto* counter = playerRankCounter.Get()) counter->onShown = {};
    travel = {};
    SetFrameScale(popup, 0.0f);
    object().SetActive(true);
    leavesThroughNext = false;
    SetActive(completePanel, false);
    if (auto* view = scrollView.Get()) {
        // Only x is centred here; the tween in ScrollRank starts y from the middle itself.
        view->SetNormalizedPosition({kMiddle, view->normalizedPosition.y});
        view->SetEnabled(false);
    }
    if (auto* content = contentRect.Get()) content->anchoredPosition = glm::vec2(0.0f);
}

void Popup::Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete) {
    if (!data) return;
    if (auto* close = closeBUtton.Get()) {
        close->RemoveAllListeners();
        if (!leavesThroughNext) {
            close->object().SetActive(true);
            close->AddListener([this] { Hide({}); });
        }
    }
    // Equal ranks count as up, so a player who stays in first place gets the rank-up look.
    const bool isUp = oldRankPosition >= newRankPosition;
    const std::string& sprite = isUp ? data->rankUpSprite : data->rankDownSprite;
    const glm::vec4 color = isUp ? data->rankUpColor : data->rankDownColor;
    if (auto* heading = title.Get()) heading->text = data->popupTitle;

    const int rows = static_cast<int>(allLeaders.size());
    const int k = PlayerRow(isUp, newRankPosition, rows);
    const int trophies = Trophy::GetTrophy();
    if (auto* counter = playerRankCounter.Get()) counter->object().SetActive(true);
    // One entry per row, the landing row included; the player's own data replaces that entry
    // below.
    const std::vector<PlayerInfo> others = data->CreatePlayerInfos(allLeaders.size(), scene().random());
    for (int i = 0; i < rows; ++i) {
        if (auto* row = allLeaders[static_cast<std::size_t>(i)].Get())
            row->Initialize(others[static_cast<std::size_t>(i)], RowRank(newRankPosition, i, k),
                            RowTrophies(trophies, i, k));
    }
    SetActive(playerItemContainer, true);
    const PlayerInfo player{sprite, data->playerName};
    if (auto* floating = playerItem.Get()) {
        floating->Initialize(player, oldRankPosition, trophies);
        floating->SetIconColor(color);
    }
    // k is 0 even for an empty list, so rows is tested before indexing.
    Item* target = rows > 0 ? allLeaders[static_cast<std::size_t>(k)].Get() : nullptr;
    if (target) {
        // This second Initialize must come before the colours, since it resets them. The row stays
        // hidden until the floating row has arrived, so the player is not seen twice.
        target->Initialize(player, newRankPosition, trophies);
        target->SetIconColor(color);
        target->SetTextColor(kPlayerText);
        target->HideContent();
    }
    // Set before the next call, which reads it. The rows were filled with their final ranks, and
    // that call moves those between the two places back to where they stood.
    travel = {oldRankPosition, newRankPosition, k};
    ShowRanksAsThePlayerPasses(oldRankPosition);
    if (auto* counter = playerRankCounter.Get()) {
        counter->SetDuration(data->rankCounterAnimationDuration);
        counter->onShown = [this](int shown) { ShowRanksAsThePlayerPasses(shown); };
    }

    // A reference rather than the raw pointer, since the row may be gone by the time the scroll
    // ends.
    engine::Ref<Item> landing(target);
    auto finish = [this, landing, onComplete = std::move(onComplete)] {
        // The count may end a frame after the scroll: every row takes its final place now.
        ShowRanksAsThePlayerPasses(travel.newRank);
        // Unhooked after the final renumbering, so a late step of the count cannot move rows back.
        if (auto* counter = playerRankCounter.Get()) counter->onShown = {};
        SetActive(playerItemContainer, false);
        if (auto* row = landing.Get()) row->ShowContent();
        if (onComplete) onComplete();
    };
    // Mutable because finish is moved out when it runs, so this can be called only once.
    auto countAndScroll = [this, newRankPosition, isUp, finish = std::move(finish)]() mutable {
        if (auto* view = scrollView.Get()) view->SetEnabled(true);
        if (auto* counter = playerRankCounter.Get()) counter->SetCount(newRankPosition);
        ScrollRank(isUp, std::move(finish));
    };
    if (data->popupAppearDuration <= 0.0f) {
        SetFrameScale(popup, 1.0f);
        countAndScroll();
        return;
    }
    SetFrameScale(popup, 0.0f);
    if (auto* view = scrollView.Get()) view->SetEnabled(false);
    ResizePopup(0.0f, 1.0f, data->popupAppearDuration, std::move(countAndScroll));
}

// Moving from 10 to 5 with 8 showing, final places 6, 7 and 8 still read 5, 6 and 7, while 9 and
// 10 are already right. Moving from 5 to 10 with 7 showing, final places 7, 8 and 9 read 8, 9 and
// 10.
int Popup::Travel::RankBeforePassed(int finalRank, int playerShown) const {
    // The rows between the old and the new place each move by one as the player passes them; until
    // then they show the place they had, so the player's number is never on a second row.
    if (oldRank >= newRank)
        return finalRank > newRank && finalRank <= playerShown ? finalRank - 1 : finalRank;
    return finalRank >= playerShown && finalRank < newRank ? finalRank + 1 : finalRank;
}

void Popup::ShowRanksAsThePlayerPasses(int playerShown) {
    const int rows = static_cast<int>(allLeaders.size());
    for (int i = 0; i < rows; ++i) {
        Item* row = allLeaders[static_cast<std::size_t>(i)].Get();
        if (!row || i == travel.landingRow || !row->placeCounter) continue;
        // Worked out from the final place each time, not stepped by one, so a count that skips
        // numbers between frames leaves no row behind.
        const int rank = travel.RankBeforePassed(RowRank(travel.newRank, i, travel.landingRow), playerShown);
        if (row->placeCounter->Shown() != rank) row->SetRank(rank);
    }
}

void Popup::ScrollRank(bool isUp, std::function<void()> onComplete) {
    engine::ScrollView* view = scrollView.Get();
    const float duration = data ? data->rankCounterAnimationDuration : 0.0f;
    // Without a view there is nothing to wait for, so the completion runs at once and the showing
    // still ends.
    if (!view) {
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<engine::ScrollView> scrolled(view);
    // Owned by the view, which is what Reset kills it by; the frame's resize belongs to the
    // popup's object instead.
    engine::Tween tween =
        engine::Tweens::Float(*view, kMiddle, isUp ? 1.0f : 0.0f, duration, [scrolled](float y) {
            if (auto* v = scrolled.Get()) v->SetNormalizedPosition({v->normalizedPosition.x, y});
        }).SetEase(engine::Ease::Linear);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void Popup::ResizePopup(float original, float target, float duration, std::function<void()> onComplete) {
    // One resize at a time: a grow that follows a shrink stops it, and the shrink's end never runs.
    resizing.Kill();
    // The reference names the stored tween, so the completion is attached to the one the next
    // resize will kill.
    engine::Tween& tween = resizing =
        engine::Tweens::Float(object(), 0.0f, 1.0f, duration, [this, original, target](float v) {
            SetFrameScale(popup, original + (target - original) * std::clamp(v, 0.0f, 1.0f));
        }).SetEase(engine::Ease::Linear);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void Popup::Hide(std::function<void()> onComplete) {
    // Removed first, so a second tap during the shrink cannot start another hide.
    if (auto* close = closeBUtton.Get()) close->RemoveAllListeners();
    // A popup already inactive returns here without calling onComplete.
    if (!object().ActiveSelf()) return;
    const float duration = data ? data->popupDisappearDuration : 0.0f;
    if (duration <= 0.0f) {
        object().SetActive(false);
        if (onComplete) onComplete();
        return;
    }
    // Starts from the present scale, so closing a frame grown only to 0.4 shrinks it from 0.4
    // without a jump. The scale is uniform, so x stands for all axes.
    const float from = popup ? popup->transform().LocalScale().x : 1.0f;
    ResizePopup(from, 0.0f, duration, [this, onComplete = std::move(onComplete)] {
        object().SetActive(false);
        if (onComplete) onComplete();
    });
}

void Popup::ShowLevelComplete(int coins, int trophy, std::function<void()> nextButtonCallback) {
    SetActive(completePanel, true);
    if (auto* label = coinText.Get()) label->text = std::to_string(coins);
    if (auto* label = trophyText.Get()) label->text = std::to_string(trophy);
    if (auto* next = nextButton.Get()) {
        // One listener per showing, and it goes with the first press: a second tap while the popup
        // shrinks must not leave the level twice.
        next->RemoveAllListeners();
        engine::Ref<engine::Button> pressed(next);
        next->AddListener([this, pressed, callback = std::move(nextButtonCallback)] {
            if (auto* button = pressed.Get()) button->RemoveAllListeners();
            if (callback) callback();
            Hide({});
        });
    }
    // Tells a Show that comes later not to bring the close button back.
    leavesThroughNext = true;
    StartRoutine(HideCloseButton());
}

engine::Routine Popup::HideCloseButton() {
    co_await engine::Wait(scene().clock().DeltaTime());
    if (auto* close = closeBUtton.Get()) {
        close->RemoveAllListeners();
        close->object().SetActive(false);
    }
}

}  // namespace Quillsend::FakeLeaderboard
