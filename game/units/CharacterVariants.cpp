/*
 * Switches on one level's model and paints its listed renderer slots, in a side's colour or in
 * grey. Both paints go through SetSlotColour and overwrite the slot, so grey stays until
 * ApplyMaterial runs again.
 */
#include "game/units/CharacterVariants.h"

#include <cstddef>

#include "engine/scene/SceneObject.h"

namespace {

void SetSlotColour(const CharacterVariants::MeshMaterials& entry, glm::vec4 colour) {
    engine::MeshRenderer* renderer = entry.mesh.Get();
    if (!renderer || entry.index < 0) return;
    // Index 2 on a renderer with one slot leaves three slots, the middle one white.
    const auto slot = static_cast<std::size_t>(entry.index);
    // A renderer authored with fewer slots grows to take the colour rather than drop it.
    if (slot >= renderer->materials.size()) renderer->materials.resize(slot + 1, glm::vec4(1.0f));
    renderer->materials[slot] = colour;
}

}  // namespace

void CharacterVariants::Init() {
    object().SetActive(true);
    animator = engine::Ref<engine::Animator>(object().GetComponentInChildren<engine::Animator>(true));
}

void CharacterVariants::ApplyMaterial(int id) {
    if (id < 0 || id > 1) return;
    for (const MeshMaterials& entry : meshMaterials) SetSlotColour(entry, entry.materials[id]);
}

void CharacterVariants::ChangeGray() {
    for (const MeshMaterials& entry : meshMaterials) SetSlotColour(entry, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}
