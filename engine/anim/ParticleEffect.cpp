/*
 * Tracks play state from the scene clock without any per-frame update: PlaySelf stores the start
 * time and IsPlaying compares it with the current time.
 */
#include "engine/anim/ParticleEffect.h"

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

void ParticleEffect::ForEachEffect(bool withChildren, void (ParticleEffect::*action)()) {
    if (!withChildren) {
        (this->*action)();
        return;
    }
    // In this branch the effect itself is acted on only through the collected list.
    std::vector<ParticleEffect*> effects;
    object().GetComponentsInChildren(effects, true);
    for (ParticleEffect* effect : effects) (effect->*action)();
}

void ParticleEffect::Play(bool withChildren) {
    ForEachEffect(withChildren, &ParticleEffect::PlaySelf);
}

void ParticleEffect::Stop(bool withChildren) {
    ForEachEffect(withChildren, &ParticleEffect::StopSelf);
}

bool ParticleEffect::IsPlaying() const {
    if (!playing) return false;
    // With a duration of 0.5, an effect started at 2.0 has ended at exactly 2.5.
    return loop || scene().clock().Time() - playStartTime < duration;
}

void ParticleEffect::PlaySelf() {
    playing = true;
    playStartTime = scene().clock().Time();
    ++playCount;
}

}  // namespace engine
