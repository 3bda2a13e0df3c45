#pragma once

#include <string>

namespace Quillsend::FakeLeaderboard {

// An invented leaderboard entry: a flag picture and a user name.
struct PlayerInfo {
    std::string Country;  // picture id
    std::string Username;
};

}  // namespace Quillsend::FakeLeaderboard
