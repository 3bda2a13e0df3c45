#pragma once

namespace engine {
class Scene;
}  // namespace engine

class MapCanvas;
class MatchmakingScreen;

// The level map: a meadow with a winding road of seven level points, the glow and battle button of
// the current one, the coin counter and the leaderboard button. Its points open `matchmaking`.
class MapBuilder {
public:
    static MapCanvas& Build(engine::Scene& scene, MatchmakingScreen& matchmaking);
};
