#include "game/ui/leaderboard/LeaderBoardData.h"

#include "engine/random/Random.h"

namespace Quillsend::FakeLeaderboard {

namespace {

const std::string& Pick(const std::vector<std::string>& list, engine::Random& random) {
    static const std::string none;
    if (list.empty()) return none;
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace

PlayerInfo LeaderBoardData::CreatePlayerInfo(engine::Random& random) const {
    PlayerInfo info;
    info.Username = Pick(_usernames, random);
    info.Country = Pick(countries, random);
    return info;
}

}  // namespace Quillsend::FakeLeaderboard
