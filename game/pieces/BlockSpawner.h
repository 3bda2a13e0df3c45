#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

class BlockSystem;

// The player's piece tray below the board: it offers a random piece of the level in every slot and
// refills only once every slot has been used. Its pieces are its children, so they move with it.
class BlockSpawner : public engine::Component {
public:
    // A piece in the tray is drawn at this share of its size on the board.
    static constexpr float kOfferedScale = 0.6f;

    std::vector<const engine::Template*> spawnableBlockSystem;
    std::vector<engine::Ref<engine::SceneObject>> spawnTransforms;  // one per slot
    std::vector<engine::Ref<BlockSystem>> spawnHolders;             // the piece in each slot
    engine::Ref<engine::SceneObject> tutorialTranform;
    engine::Ref<BlockSystem> tutorialHolder;

    // Takes the level's pieces and slides the tray in.
    void Init(const std::vector<const engine::Template*>& sbs);
    void SpawnBlockSystem();
    bool CanSpawn() const;
    void OnBlockSystemPlaced(BlockSystem& bs);
    // Takes back every piece of the slots and offers a fresh set.
    void Redeal();
    // Every piece in the slots has grown in and taken its units.
    bool Settled() const;
    void Reset();

protected:
    void Update() override;

private:
    engine::Routine EntryRoutine();
    // The depth at which the tray rests in the current level, at the tray's height.
    float RestingZ(float height) const;
    // Clones piece into a slot and grows it in; it takes its units and input once grown.
    BlockSystem* Offer(const engine::Template& piece, glm::vec3 position,
                       std::vector<const engine::Template*> units);
    void ShowHiddenPieces();

    engine::RoutineHandle entryRoutine;
};
