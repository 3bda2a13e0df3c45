#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/ui/leaderboard/PlayerInfo.h"

namespace engine {
class Random;
}  // namespace engine

namespace Quillsend::FakeLeaderboard {

// The leaderboard's authored data, read and checked from content/leaderboard.json.
class LeaderBoardData {
public:
    std::string playerName;
    std::vector<std::string> countries;  // flag picture ids
    std::string popupTitle;
    std::string rankUpSprite;
    glm::vec4 rankUpColor{1.0f};
    std::string rankDownSprite;
    glm::vec4 rankDownColor{1.0f};
    float rankCounterAnimationDuration = 1.0f;
    float popupAppearDuration = 0.0f;  // 0 or less: at once
    float popupDisappearDuration = 0.0f;
    int minInitialRankPosition = 1;  // [min, max) of the remembered rank when none is stored
    int maxInitialRankPosition = 2;
    int minRankDecrement = 1;  // [min, max) of an invented improvement
    int maxRankDecrement = 2;
    std::vector<std::string> _usernames;  // authored as a list, so there is nothing to split

    // A random user name and flag; the content guarantees both lists are not empty.
    PlayerInfo CreatePlayerInfo(engine::Random& random) const;
    // `count` entries for one board: no name twice while the list has names left.
    std::vector<PlayerInfo> CreatePlayerInfos(std::size_t count, engine::Random& random) const;
};

}  // namespace Quillsend::FakeLeaderboard
