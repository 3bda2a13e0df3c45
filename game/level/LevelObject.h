#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class LevelSO;

// The root of a level's template: the board's cell parent and the points and effects around it.
class LevelObject : public engine::Component {
public:
    engine::Ref<engine::SceneObject> gridParent;  // its children, in order, are the board's cells
    engine::Ref<engine::SceneObject> TileParent;
    engine::Ref<engine::SceneObject> BlockParent;
    const LevelSO* TempData = nullptr;  // for authoring only
    engine::Ref<engine::SceneObject> finalPoint;
    engine::Ref<engine::SceneObject> spawnPoint;
    engine::Ref<engine::ParticleEffect> enemyHighlight;
    engine::Ref<engine::ParticleEffect> playerHighlight;
    engine::Ref<engine::SceneObject> redFlag;
    engine::Ref<engine::SceneObject> blueFlag;
    // The battlefield's walkable ground: a convex x-z outline in the level's own space.
    std::vector<glm::vec2> ground;

    // How the battle's navigation mesh is built on the ground. The ground is open and flat: coarse
    // voxels keep the per-level build short.
    static engine::NavBuildSettings Navigation() {
        engine::NavBuildSettings settings;
        settings.cellSize = 0.5f;
        settings.cellHeight = 0.2f;
        return settings;
    }
};
