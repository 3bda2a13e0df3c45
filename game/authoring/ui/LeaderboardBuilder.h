#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace Quillsend::FakeLeaderboard {
class LeaderBoardData;
class Popup;
}  // namespace Quillsend::FakeLeaderboard

// The rank leaderboard: the Leaderboard service and its popup (title, close button, a scrolling list
// of rows, the player's floating row, and the completion panel of the win screen), hidden at rest.
class LeaderboardBuilder {
public:
    static constexpr int kRows = 10;

    // `data` must outlive the scene.
    static Quillsend::FakeLeaderboard::Popup& Build(engine::Scene& scene,
                                                    const Quillsend::FakeLeaderboard::LeaderBoardData& data);
};
