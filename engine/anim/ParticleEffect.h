#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A particle effect's state for the renderer: whether it plays, since when, and how it looks.
class ParticleEffect : public Component {
public:
    // Plays or stops this effect and, with children, every effect below it (inactive ones included,
    // so that they are in step when they show).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    // A non-looping effect stops by itself once its duration has passed.
    bool IsPlaying() const;

    glm::vec4 startColor{1.0f};
    float duration = 0.5f;
    bool loop = false;
    // Written by Play: the scene time it began, and how many times it has.
    float playStartTime = 0.0f;
    int playCount = 0;

private:
    void PlaySelf();
    void StopSelf() { playing = false; }
    void ForEachEffect(bool withChildren, void (ParticleEffect::*action)());

    bool playing = false;
};

}  // namespace engine
