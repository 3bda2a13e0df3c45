/*
 * Records the player's units before the final battle and later builds new ones from that record.
 * An entry holds the template, pose, health and damage rather than the unit, so it stays usable
 * after the unit is destroyed. Templates are held by plain pointer and must outlive the record.
 */
#include "game/level/ArmyRecord.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"

void ArmyRecord::Remember(const std::vector<engine::Ref<Character>>& units) {
    soldiers.clear();
    for (const auto& entry : units) {
        const Character* unit = entry.Get();
        if (!unit || unit->id != 0 || !unit->characterData || !unit->characterData->Character) continue;
        // A merged unit's health and damage carry upgrades that its type's own numbers lack.
        soldiers.push_back({unit->characterData->Character, unit->transform().Position(),
                            unit->transform().Rotation(), unit->maxHealth, unit->currentDamage});
    }
}

std::vector<engine::Ref<Character>> ArmyRecord::Revive(engine::Scene& scene) const {
    std::vector<engine::Ref<Character>> revived;
    revived.reserve(soldiers.size());
    for (const Soldier& soldier : soldiers) {
        engine::SceneObject& object = scene.Instantiate(*soldier.unit, soldier.position, soldier.rotation);
        auto* unit = object.GetComponent<Character>();
        if (!unit) {
            engine::Log::Error("unit template \"{}\" has no Character to revive", soldier.unit->Name());
            scene.Destroy(object);
            continue;
        }
        // Init comes first so that the remembered health and damage, set after it, have the last
        // word.
        unit->Init(0);
        unit->maxHealth = soldier.maxHealth;
        unit->SetHealth(soldier.maxHealth);
        unit->currentDamage = soldier.damage;
        revived.emplace_back(*unit);
    }
    return revived;
}
