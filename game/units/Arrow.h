#pragma once

#include <array>
#include <functional>

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Character;

// An archer's shot: flies straight along its forward, never steering, and hits when it passes
// within 1 of its target; it dies with the target.
class Arrow : public engine::Component {
public:
    engine::Ref<Character> target;
    bool canmove = false;
    float speed = 12.0f;
    std::function<void(Character&)> callback;
    std::array<engine::Ref<engine::ParticleEffect>, 2> attackParticle;  // per shooter's side
    // Left behind, inactive until the arrow goes; it plays when shown and then removes itself.
    engine::Ref<engine::ParticleEffect> hitParticle;

    void Launch(Character& shootTarget, std::function<void(Character&)> call);

protected:
    void Update() override;

private:
    void Remove();
};
