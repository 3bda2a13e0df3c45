#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/ui/leaderboard/Counter.h"
#include "game/ui/leaderboard/Item.h"
#include "game/ui/leaderboard/LeaderBoardData.h"

namespace Quillsend::FakeLeaderboard {

// The leaderboard popup: the list of rows, the player's floating row travelling to its new place,
// and the completion panel the win screen adds.
class Popup : public engine::Component {
public:
    const LeaderBoardData* data = nullptr;
    engine::Ref<engine::Text> title;
    engine::Ref<Counter> playerRankCounter;
    engine::Ref<Item> playerItem;
    engine::Ref<engine::SceneObject> playerItemContainer;
    std::vector<engine::Ref<Item>> allLeaders;  // top to bottom
    engine::Ref<engine::SceneObject> popup;     // the frame that grows and shrinks
    engine::Ref<engine::ScrollView> scrollView;
    engine::Ref<engine::RectTransform> contentRect;
    engine::Ref<engine::Button> closeBUtton;
    engine::Ref<engine::SceneObject> completePanel;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> trophyText;

    void Reset();
    void Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    // Adds the coins and trophies won and a next button that calls nextButtonCallback once per press
    // of one showing, then hides the popup; the close button goes.
    void ShowLevelComplete(int coins, int trophy, std::function<void()> nextButtonCallback);
    void ScrollRank(bool isUp, std::function<void()> onComplete);
    void ResizePopup(float original, float target, float duration, std::function<void()> onComplete);

    bool IsShowing() const { return object().ActiveSelf(); }
    // The list row that receives the player: the authored rows, but never one whose rank would be
    // above first place.
    static int PlayerRow(bool isUp, int newRank, int rows);
    // The place and trophies shown on row `row` when the player lands on row `playerRow`.
    static int RowRank(int newRank, int row, int playerRow);
    static int RowTrophies(int playerTrophies, int row, int playerRow);

    static constexpr int kMaxRowTrophies = 999999;

private:
    // The player's move of the showing in progress.
    struct Travel {
        int oldRank = 0;
        int newRank = 0;
        int landingRow = -1;
        // What a row of final place finalRank shows while the player's row shows playerShown.
        int RankBeforePassed(int finalRank, int playerShown) const;
    };

    engine::Routine HideCloseButton();
    void ShowRanksAsThePlayerPasses(int playerShown);

    Travel travel;

    bool leavesThroughNext = false;  // the win screen: only the next button leaves it
    engine::Tween resizing;
};

}  // namespace Quillsend::FakeLeaderboard
