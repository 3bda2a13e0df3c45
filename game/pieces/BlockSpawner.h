#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

class BlockSystem;

// The player's piece tray below the board. It takes the level's pieces and clears itself between
// levels; offering pieces in its slots comes with the piece work.
class BlockSpawner : public engine::Component {
public:
    std::vector<const engine::Template*> spawnableBlockSystem;
    std::vector<engine::Ref<engine::SceneObject>> spawnTransforms;  // one per slot
    std::vector<engine::Ref<BlockSystem>> spawnHolders;             // the piece in each slot
    engine::Ref<engine::SceneObject> tutorialTranform;
    engine::Ref<BlockSystem> tutorialHolder;

    void Init(const std::vector<const engine::Template*>& sbs);
    void Reset();
};
