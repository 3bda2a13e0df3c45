#include "game/authoring/BlockTemplate.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/authoring/SideColours.h"
#include "game/authoring/TemplateKit.h"
#include "game/content/GameContent.h"
#include "game/core/Layers.h"
#include "game/pieces/Block.h"
#include "game/pieces/InputMessenger.h"

namespace {

constexpr float kCellSize = 1.5f;
constexpr float kBodyHeight = 0.2f;
// Units stand on the block's top face, the block's own origin; the body and its collider hang below.
constexpr glm::vec3 kBodyCentre{0.0f, -kBodyHeight * 0.5f, 0.0f};

// One side's six spots on the player's half (-z), facing +z: p0 front centre, p1 front left,
// p2 front right, p3 to p5 the row behind. The opponent's are these turned half a turn.
constexpr glm::vec3 kPlayerSpots[6] = {
    {0.0f, 0.0f, -0.2f},  {-0.45f, 0.0f, -0.2f},  {0.45f, 0.0f, -0.2f},
    {0.0f, 0.0f, -0.55f}, {-0.45f, 0.0f, -0.55f}, {0.45f, 0.0f, -0.55f},
};

void AddBody(engine::SceneObject& root, Block& block) {
    engine::SceneObject& body = TemplateKit::Child(root, "Body", kBodyCentre);
    // The "block" mesh is a unit cube; the object gives it the cell's footprint.
    body.transform().SetLocalScale({kCellSize * 0.96f, kBodyHeight, kCellSize * 0.96f});
    block.mesh =
        engine::Ref<engine::MeshRenderer>(TemplateKit::AddMesh(body, "block", {SideColours::kBody[0]}));
    block.materials = SideColours::kBody;
}

void AddMarker(engine::SceneObject& root, Block& block) {
    engine::SceneObject& marker = TemplateKit::Child(root, "Marker", {0.0f, 0.01f, 0.0f});
    marker.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "marker";
    sprite.size = glm::vec2(kCellSize * 0.92f);
    sprite.color = SideColours::kMarker[0];
    sprite.SetEnabled(false);  // shown once the block lies on the board
    block.sprite = engine::Ref<engine::SpriteRenderer>(sprite);
    block.spriteColor = SideColours::kMarker;
}

void AddAnchorPoints(engine::SceneObject& root, Block& block) {
    for (int side = 0; side < 2; ++side) {
        for (int spot = 0; spot < 6; ++spot) {
            const glm::vec3 p = side == 0 ? kPlayerSpots[spot] : -kPlayerSpots[spot];
            block.characterPoints.emplace_back(
                TemplateKit::Child(root, "Point" + std::to_string(side * 6 + spot), p));
        }
    }
}

}  // namespace

void BlockTemplate::Author(GameContent& content) {
    std::array<const engine::Template*, 2> mergeEffects{};
    for (int side = 0; side < 2; ++side) {
        engine::Template& effect =
            content.TemplateNamed(std::string("effect:block_merge_") + SideColours::kNames[side]);
        TemplateKit::SetOneShotBuilder(effect, SideColours::kBody[side], 0.8f);
        mergeEffects[side] = &effect;
    }
    content.TemplateNamed("block").SetBuilder(
        [mergeEffects](engine::SceneObject& root) { Build(root, mergeEffects); });
}

void BlockTemplate::Build(engine::SceneObject& root,
                          const std::array<const engine::Template*, 2>& mergeEffects) {
    root.SetLayer(Layers::kBlock);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.center = kBodyCentre;
    collider.size = {kCellSize, kBodyHeight, kCellSize};

    auto& block = root.AddComponent<Block>();
    root.AddComponent<InputMessenger>();
    AddBody(root, block);
    AddMarker(root, block);
    AddAnchorPoints(root, block);
    block.mergeParticle = mergeEffects;
}
