/*
 * A board cell finds its neighbours by physics rays, spawns a block on itself and switches its own
 * tint. Init hides a hole's visual or, on a visible cell, fills both neighbour lists, so the
 * surrounding cells' colliders must be in place before it runs. SpawnBlock links block and cell in
 * both directions and registers the block with GridManager. The tint calls meet in SetColor;
 * ApplyMaterial stores the colour that ChangeOriginalColor restores after a highlight.
 */
#include "game/level/Gridcell.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/level/GridManager.h"
#include "game/pieces/Block.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/tutorial/TutorialManager.h"

namespace {

// Neighbour rays: an adjacent cell's collider must begin within these lengths.
constexpr float kAxisReach = 2.0f;
// Two cells 2 apart on both axes are about 2.83 apart on the diagonal: beyond kAxisReach, but
// within this.
constexpr float kDiagonalReach = 3.0f;

// 1/√2 gives the diagonal directions length 1 (0.5 + 0.5), so a reach means the same distance in
// all eight directions.
constexpr float kHalfDiagonal = 0.70710678f;
constexpr std::array<glm::vec3, 4> kAxisDirections{glm::vec3(0, 0, 1), glm::vec3(1, 0, 0),
                                                   glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0)};
constexpr std::array<glm::vec3, 8> kAllDirections{
    glm::vec3(0, 0, 1),  glm::vec3(kHalfDiagonal, 0, kHalfDiagonal),
    glm::vec3(1, 0, 0),  glm::vec3(kHalfDiagonal, 0, -kHalfDiagonal),
    glm::vec3(0, 0, -1), glm::vec3(-kHalfDiagonal, 0, -kHalfDiagonal),
    glm::vec3(-1, 0, 0), glm::vec3(-kHalfDiagonal, 0, kHalfDiagonal)};

}  // namespace

void Gridcell::Init() {
    if (!isVisible) {
        if (object().ChildCount() > 0) object().Child(0).SetActive(false);
        return;
    }
    FindNeighbours(neighbors, kAxisDirections, kAxisReach);
    FindNeighbours(allneighbors, kAllDirections, kDiagonalReach);
}

void Gridcell::FindNeighbours(std::span<engine::Ref<Gridcell>> slots, std::span<const glm::vec3> directions,
                              float reach) {
    const glm::vec3 origin = transform().Position();
    // directions needs at least as many entries as slots; a ray that finds no cell leaves its slot
    // as it was.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::RaycastHit hit;
        if (!scene().physics().Raycast(engine::Ray{origin, directions[i]}, reach, hit, layer)) continue;
        if (&hit.collider->object() == &object()) {
            engine::Log::Info("same");
            continue;
        }
        auto* cell = hit.collider->object().GetComponent<Gridcell>();
        // A hole stops the ray but is not stored, so its slot never names a cell further on.
        if (cell && cell->isVisible) slots[i] = engine::Ref<Gridcell>(cell);
    }
}

glm::vec3 Gridcell::BlockPosition() const {
    return transform().Position() + glm::vec3(0.0f, blockOffset, 0.0f);
}

void Gridcell::SpawnBlock(int id) {
    GridManager* grid = GridManager::Instance();
    if (!blockPrefab) {
        engine::Log::Error("cell '{}' has no block template to spawn", object().Name());
        return;
    }
    engine::SceneObject& clone = scene().Instantiate(*blockPrefab);
    auto* spawned = clone.GetComponent<Block>();
    if (!spawned) {
        engine::Log::Error("block template '{}' has no Block component", blockPrefab->Name());
        scene().Destroy(clone);
        return;
    }
    block = engine::Ref<Block>(spawned);
    spawned->gridcell = engine::Ref<Gridcell>(this);
    // Placed before Init, which reads the block's position to spawn the first unit.
    clone.transform().SetPosition(BlockPosition());
    grid->blockList.emplace_back(spawned);
    spawned->EnableSprite(id);
    if (auto* parent = grid->blockParent.Get()) clone.transform().SetParent(&parent->transform(), true);

    TutorialManager* tutorial = TutorialManager::Instance();
    // Block::DrawCharacter reads this list in the tutorial; otherwise it draws from the level's
    // own table.
    const auto characters = tutorial->isTutorial ? tutorial->GetCurrentAICharacter()
                                                 : grid->currentLevel->probabilityContainer->AllCharacters();
    spawned->Init(id, characters, true);
}

void Gridcell::ApplyMaterial(int v) {
    // The low bit alone picks the colour: 4 gives entry 0, 7 gives entry 1, and a negative v stays
    // in range too.
    const glm::vec4 color = materials[static_cast<std::size_t>(v & 1)];
    SetColor(color);
    originalColor = color;
}

void Gridcell::ChangeHighLightColor() {
    SetColor(highLightedColor);
}

void Gridcell::ChangeOriginalColor() {
    SetColor(originalColor);
}

void Gridcell::SetColor(glm::vec4 color) {
    auto* mesh = renderer.Get();
    if (!mesh) return;
    if (mesh->materials.empty()) mesh->materials.resize(1);
    mesh->materials[0] = color;
}
