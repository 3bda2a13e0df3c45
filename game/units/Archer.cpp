#include "game/units/Archer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/units/Arrow.h"

engine::Routine Archer::Shoot() {
    // A longer first display than the melee kinds, and none per shot.
    return AttackRoutine(2.0f, std::nullopt);
}

void Archer::Callback(Character* shootTarget) {
    if (shootTarget) shootTarget->TakeDamage(currentDamage);
}

void Archer::Strike() {
    Character* foe = target.Get();
    if (!foe || !arrow) return;
    const engine::SceneObject* spawn = arrowSpawnPoint.Get();
    const glm::vec3 from = spawn ? spawn->transform().Position() : transform().Position();
    engine::SceneObject& shot = scene().Instantiate(*arrow, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Aimed from the archer itself, not from the spawn point.
    shot.transform().SetRotation(
        engine::Transform::LookRotation(foe->transform().Position() - transform().Position()));
    auto* flight = shot.GetComponent<Arrow>();
    if (!flight) return;
    AudioManager::PlayNamed(SoundNames::Arrow);
    // An arrow in the air still hits once its archer is gone, with the damage it was loosed with.
    flight->Launch(*foe, [archer = engine::Ref<Archer>(*this), damage = currentDamage](Character& hit) {
        if (Archer* shooter = archer.Get())
            shooter->Callback(&hit);
        else
            hit.TakeDamage(damage);
    });
}
