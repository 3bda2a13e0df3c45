#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

class CharacterData;
class GameContent;

// The "unit:<c_name>" template of every roster type: the type's unit kind, one model per upgrade
// level, the health display, the unit's effects, its navigation agent and its collider; archers get the
// arrow template. Each type's portrait views are those models in the player's colours.
class UnitTemplates {
public:
    static void Author(GameContent& content);
    static void Build(engine::SceneObject& root, CharacterData& type, const engine::Template* deathEffect,
                      const engine::Template* arrow);
};
