#include "game/pieces/BlockSpawner.h"

#include "engine/scene/Scene.h"
#include "game/pieces/BlockSystem.h"

void BlockSpawner::Init(const std::vector<const engine::Template*>& sbs) {
    // The slide-in and the first set of pieces join here with the tray.
    spawnableBlockSystem = sbs;
}

void BlockSpawner::Reset() {
    const glm::vec3 at = transform().Position();
    transform().SetPosition({0.0f, at.y, -20.0f});
    for (auto& holder : spawnHolders) {
        if (auto* piece = holder.Get()) scene().Destroy(piece->object());
        holder.Reset();
    }
    object().SetActive(true);
}
