#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

class Character;

namespace engine {
class Scene;
}  // namespace engine

// The player's army as it stood when the final battle began, so that a bought continue can bring
// every one of those units back, at full health, where it stood.
class ArmyRecord {
public:
    // Keeps the player's units of the list (side 0); the opponent's are left out.
    void Remember(const std::vector<engine::Ref<Character>>& units);
    bool Empty() const { return soldiers.empty(); }
    void Clear() { soldiers.clear(); }
    // Fresh units, one per remembered unit, in the remembered order.
    std::vector<engine::Ref<Character>> Revive(engine::Scene& scene) const;

private:
    struct Soldier {
        const engine::Template* unit;
        glm::vec3 position;
        glm::quat rotation;
        int maxHealth;
        int damage;
    };

    std::vector<Soldier> soldiers;
};
