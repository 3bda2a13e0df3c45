#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/GenericSingletonClass.h"
#include "game/core/PrefKeys.h"
#include "game/ui/leaderboard/LeaderBoardData.h"
#include "game/ui/leaderboard/PlayerInfo.h"
#include "game/ui/leaderboard/Popup.h"

namespace Quillsend::FakeLeaderboard {

// Shows the player's rank moving in a generated leaderboard, and remembers the rank it showed last.
class Leaderboard : public GenericSingletonClass<Leaderboard> {
public:
    const LeaderBoardData* data = nullptr;
    engine::Ref<Popup> _popup;

    static constexpr const char* PlayerRankKey = PrefKeys::LeaderboardRank;

    // Remembers newRankPosition (clamped to first place at best) and shows the change.
    void Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete);
    // Invents an improvement of the remembered rank and shows it.
    void Show(std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    // The remembered rank, clamped to first place at best; a random one while none is stored.
    int GetRank();
    void Reset();
    PlayerInfo CreatePlayerInfo();

    // The popup in use: the built one, or the scene's.
    Popup* CurrentPopup();

protected:
    void Awake() override;

private:
    engine::Routine ShowRoutine(int oldRankPosition, int newRankPosition, std::function<void()> onComplete);
    int RandomInitialRank();
};

}  // namespace Quillsend::FakeLeaderboard
