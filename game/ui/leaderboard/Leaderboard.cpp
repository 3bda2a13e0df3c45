/*
 * Turns a rank change into a showing of the popup and keeps the latest rank in the player's
 * preferences. Both ways to show end in the same call, which stores the new rank before the
 * showing starts, so the rank is kept even if the popup is missing or closed early. The popup is
 * then reset, and filled one frame later.
 */
#include "game/ui/leaderboard/Leaderboard.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/RoutineWait.h"
#include "game/core/PlayerPrefs.h"

namespace Quillsend::FakeLeaderboard {

namespace {
// A smaller rank is better, so std::max with this stops a rank from passing first place.
constexpr int kTopRank = 1;
}  // namespace

void Leaderboard::Awake() {
    // A second instance destroys its own object and skips the base Awake, leaving the first in
    // place.
    if (Instance() && Instance() != this) {
        scene().Destroy(object());
        return;
    }
    GenericSingletonClass<Leaderboard>::Awake();
}

Popup* Leaderboard::CurrentPopup() {
    if (!_popup) _popup = engine::Ref<Popup>(scene().FindComponent<Popup>(true));
    return _popup.Get();
}

void Leaderboard::Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete) {
    newRankPosition = std::max(newRankPosition, kTopRank);
    oldRankPosition = std::max(oldRankPosition, kTopRank);
    PlayerPrefs::SetInt(PlayerRankKey, newRankPosition);
    PlayerPrefs::Save();
    StartRoutine(ShowRoutine(oldRankPosition, newRankPosition, std::move(onComplete)));
}

void Leaderboard::Show(std::function<void()> onComplete) {
    const int old = GetRank();
    // From rank 3 a draw of 5 gives -2, which the next line raises to 1.
    const int by = data ? scene().random().Range(data->minRankDecrement, data->maxRankDecrement) : 0;
    Show(old, std::max(old - by, kTopRank), std::move(onComplete));
}

engine::Routine Leaderboard::ShowRoutine(int oldRankPosition, int newRankPosition,
                                         std::function<void()> onComplete) {
    Popup* popup = CurrentPopup();
    if (!popup) {
        engine::Log::Error("The leaderboard has no popup to show the rank {} in", newRankPosition);
        co_return;
    }
    popup->Reset();
    co_await engine::NextFrame();
    // Fetched again because the popup may have been destroyed during the frame's wait.
    if (Popup* shown = _popup.Get()) shown->Show(oldRankPosition, newRankPosition, std::move(onComplete));
}

void Leaderboard::Hide(std::function<void()> onComplete) {
    if (Popup* popup = _popup.Get()) popup->Hide(std::move(onComplete));
}

int Leaderboard::GetRank() {
    // This random rank is not stored, so repeated calls can differ until Show or Reset writes one.
    if (!PlayerPrefs::HasKey(PlayerRankKey)) return RandomInitialRank();
    return PlayerPrefs::GetIntWithin(PlayerRankKey, kTopRank, kTopRank, std::numeric_limits<int>::max());
}

void Leaderboard::Reset() {
    PlayerPrefs::SetInt(PlayerRankKey, RandomInitialRank());
    PlayerPrefs::Save();
}

PlayerInfo Leaderboard::CreatePlayerInfo() {
    return data ? data->CreatePlayerInfo(scene().random()) : PlayerInfo{};
}

int Leaderboard::RandomInitialRank() {
    if (!data) return kTopRank;
    return std::max(scene().random().Range(data->minInitialRankPosition, data->maxInitialRankPosition),
                    kTopRank);
}

}  // namespace Quillsend::FakeLeaderboard
