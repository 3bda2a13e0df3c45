#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/leaderboard/Counter.h"
#include "game/ui/leaderboard/PlayerInfo.h"

namespace Quillsend::FakeLeaderboard {

// One row of the leaderboard: flag, user name, place and trophies.
class Item : public engine::Component {
public:
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Text> trophyCount;
    engine::Ref<Counter> placeCounter;
    glm::vec4 textColor{1.0f};  // of an invented row's name and place

    // Also undoes the player's colours: rows are reused, and last time's player row is someone else's now.
    void Initialize(const PlayerInfo& playerInfo, int rank, int tc);
    void SetPlayerInfo(const PlayerInfo& playerInfo);
    void SetRank(int rank);
    // The player's own row: name and place in the highlight colour. Its rank icon stays where the
    // others have their flag, as on the floating row that lands on it.
    void SetTextColor(glm::vec4 color);
    void SetIconColor(glm::vec4 color);
    void HideContent();
    void ShowContent();
};

}  // namespace Quillsend::FakeLeaderboard
