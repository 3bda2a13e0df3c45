/*
 * Starts the object's particle effect each time it is enabled and, for a one-shot, destroys the
 * object after the effect's duration. Without an effect it does neither.
 */
#include "game/units/ParticleAutoPlay.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void ParticleAutoPlay::OnEnable() {
    auto* effect = object().GetComponent<engine::ParticleEffect>();
    if (!effect) return;
    effect->Play();
    if (destroyWhenDone) StartRoutine(RemoveWhenDone(effect->duration));
}

engine::Routine ParticleAutoPlay::RemoveWhenDone(float after) {
    co_await engine::Wait(after);
    scene().Destroy(object());
}
