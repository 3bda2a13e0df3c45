#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "game/units/Character.h"

// Ranged unit: in the final battle it fires arrows instead of striking.
class Archer : public Character {
public:
    const engine::Template* arrow = nullptr;
    engine::Ref<engine::SceneObject> arrowSpawnPoint;

    engine::Routine Shoot() override;
    // An arrow's arrival: the damage is the archer's at that moment.
    void Callback(Character* shootTarget);

protected:
    // The blow timer looses an arrow instead of landing a blow.
    void Strike() override;
};
