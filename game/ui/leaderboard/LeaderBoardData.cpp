#include "game/ui/leaderboard/LeaderBoardData.h"

#include <numeric>
#include <utility>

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

std::vector<PlayerInfo> LeaderBoardData::CreatePlayerInfos(std::size_t count, engine::Random& random) const {
    // A partial shuffle of the names' places: each entry takes one not yet drawn, and a board longer
    // than the list starts a fresh round.
    std::vector<std::size_t> order(_usernames.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<PlayerInfo> infos(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!order.empty()) {
            const std::size_t slot = i % order.size();
            const int drawn = random.Range(static_cast<int>(slot), static_cast<int>(order.size()));
            std::swap(order[slot], order[static_cast<std::size_t>(drawn)]);
            infos[i].Username = _usernames[order[slot]];
        }
        infos[i].Country = Pick(countries, random);
    }
    return infos;
}

}  // namespace Quillsend::FakeLeaderboard
