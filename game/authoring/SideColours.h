#pragma once

#include <array>

#include <glm/glm.hpp>

// The two sides' colours on blocks and units, indexed by side id (0 the player, 1 the opponent).
namespace SideColours {
inline constexpr std::array<glm::vec4, 2> kBody{glm::vec4(0.231f, 0.490f, 0.867f, 1.0f),
                                                glm::vec4(0.851f, 0.290f, 0.227f, 1.0f)};
// The flat marker on the board: lighter, so the units standing on it read against it.
inline constexpr std::array<glm::vec4, 2> kMarker{glm::vec4(0.561f, 0.714f, 0.941f, 1.0f),
                                                  glm::vec4(0.941f, 0.627f, 0.592f, 1.0f)};
inline constexpr std::array<const char*, 2> kNames{"Player", "Opponent"};
}  // namespace SideColours
