#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/ModelPictures.h"

class CharacterData;
class GameContent;

// The "unit:<c_name>" template of every roster type: the type's unit kind, one model per upgrade
// level, the health display, the unit's effects, its navigation agent and its collider; archers get the
// arrow template.
class UnitTemplates {
public:
    static void Author(GameContent& content);
    static void Build(engine::SceneObject& root, CharacterData& type, const engine::Template* deathEffect,
                      const engine::Template* arrow);
    // The player's unit of this type at an upgrade level, as its portrait shows it.
    static engine::ModelPictures::View PortraitView(const CharacterData& type, int level);
};
