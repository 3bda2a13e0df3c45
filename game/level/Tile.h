#pragma once

#include <glm/glm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Gridcell;

// A tile that can be registered with the board. No level registers any; the board only clears
// them when a level is reset.
class Tile : public engine::Component {
public:
    bool engaged = false;
    bool removeQuuee = false;
    float dragoffset = 0.0f;
    engine::Ref<Tile> engagedTile;
    bool canClick = true;
    bool isObstacle = false;
    bool canDescend = true;
    engine::Ref<engine::ParticleEffect> brokenParticle;
    engine::Ref<engine::ParticleEffect> sparkleExplosionParticle;
    glm::vec3 highlightscale{1.0f};
    glm::vec3 meshscale{1.0f};
    bool swiped = false;
    engine::Ref<engine::CapsuleCollider> collider;

    // Cleared whenever a level starts.
    static inline bool firstTouchMove = false;

    virtual void Reset();
    virtual void Linked(Gridcell& cell, float delay);
    virtual glm::vec3 GetTopPoint(float offset) const;
};
