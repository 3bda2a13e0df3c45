#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/units/Character.h"

// Ranged unit: in the final battle it fires arrows instead of striking.
class Archer : public Character {
public:
    const engine::Template* arrow = nullptr;  // the arrow template arrives with the final battle
    engine::Ref<engine::SceneObject> arrowSpawnPoint;
};
