#pragma once

#include <cstddef>

namespace engine {
class Scene;
}  // namespace engine

class MatchmakingScreen;

// The matchmaking screen: a night backdrop, the player's blue panel below and the opponent's red one
// above, each with one card per unit type of the roster, the two halves of the versus backdrop with
// the big names, and the "VS" flash between them. Hidden at rest.
class MatchmakingBuilder {
public:
    static MatchmakingScreen& Build(engine::Scene& scene, std::size_t rosterSize);
};
