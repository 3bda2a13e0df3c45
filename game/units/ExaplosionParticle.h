#pragma once

#include <glm/glm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// A three-layer burst tinted for the moment it is played.
class ExaplosionParticle : public engine::Component {
public:
    engine::Ref<engine::ParticleEffect> main1;
    engine::Ref<engine::ParticleEffect> child1;
    engine::Ref<engine::ParticleEffect> child2;

    void Init(glm::vec4 color);
};
