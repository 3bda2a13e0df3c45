#pragma once

#include <glm/glm.hpp>

// Colours the models bake into their own parts, where the scene's materials have no say.
namespace client::Palette {

inline constexpr glm::vec3 kGold{0.98f, 0.78f, 0.25f};
inline constexpr glm::vec3 kWood{0.60f, 0.42f, 0.24f};
inline constexpr glm::vec3 kLeather{0.42f, 0.28f, 0.16f};
inline constexpr glm::vec3 kFeather{0.96f, 0.96f, 0.92f};

}  // namespace client::Palette
