/*
 * Deals pieces into the tray's slots and deals again once the set has been used up. Init starts a
 * routine that slides the tray in and calls SpawnBlockSystem, which has Offer clone a randomly
 * drawn piece for each free slot. A clone grows from nothing and receives its units when that
 * growth ends, together with a callback into OnBlockSystemPlaced, which frees the slot and deals
 * again if CanSpawn agrees. In the tutorial one scripted piece with its own holder replaces the
 * random draw.
 */
#include "game/pieces/BlockSpawner.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/level/GridManager.h"
#include "game/level/LevelObject.h"
#include "game/pieces/BlockSystem.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/tutorial/TutorialManager.h"

namespace {

// Where the tray comes to rest when no board or camera says better.
constexpr float kTrayInZ = -9.5f;
// The earth face under the field's near edge, as seen from the camera, in ground depth.
constexpr float kEarthFaceDepth = 0.9f;
// Reset parks the tray at this depth, and the next entry slides it from here to RestingZ.
constexpr float kTrayOutZ = -20.0f;
// With this few moves left no turn of the player remains to use a new piece.
constexpr int kHideAtMoves = 1;

bool InTutorial() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->isTutorial;
}

}  // namespace

void BlockSpawner::Init(const std::vector<const engine::Template*>& sbs) {
    spawnableBlockSystem = sbs;
    // A repeated Init would otherwise leave two entry routines running, both moving the tray.
    StopRoutine(entryRoutine);
    entryRoutine = StartRoutine(EntryRoutine());
}

engine::Routine BlockSpawner::EntryRoutine() {
    co_await engine::Wait(1.0f);
    const glm::vec3 at = transform().Position();
    engine::Tweens::MoveTo(transform(), {0.0f, at.y, RestingZ(at.y)}, 0.25f);
    // Outlasts the 0.25 second slide by 0.1 seconds, so the pieces are dealt onto a tray that has
    // stopped.
    co_await engine::Wait(0.35f);
    if (CanSpawn()) SpawnBlockSystem();
}

// Midway between the field's near edge and the bottom of the view: the boards and camera sizes differ
// from level to level, and a three-block piece standing in a slot must clear both.
float BlockSpawner::RestingZ(float height) const {
    const GridManager* grid = GridManager::Instance();
    const LevelObject* level = grid ? grid->LevelObject.Get() : nullptr;
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (!level || level->ground.empty() || !camera) return kTrayInZ;
    float nearEdge = level->transform().TransformPoint({0.0f, 0.0f, level->ground.front().y}).z;
    for (glm::vec2 corner : level->ground)
        nearEdge = std::min(nearEdge, level->transform().TransformPoint({corner.x, 0.0f, corner.y}).z);
    const engine::Ray bottom =
        camera->ScreenPointToRay({static_cast<float>(scene().ScreenSize().x) * 0.5f, 0.0f});
    // A ray this close to level would meet the tray's height extremely far away or not at all.
    if (std::abs(bottom.direction.y) < 1e-3f) return kTrayInZ;
    // Solves the ray for the tray's height: with the camera at height 10, direction.y -0.8 and the
    // tray at height 2, the distance is (2 - 10) / -0.8 = 10.
    const float viewEdge = bottom.At((height - bottom.origin.y) / bottom.direction.y).z;
    // With the near edge at -5 and the view's edge at -12.1 the tray rests at (-5 - 0.9 - 12.1) /
    // 2 = -9.
    return (nearEdge - kEarthFaceDepth + viewEdge) * 0.5f;
}

// One filled slot holds back the whole refill: after two of three pieces are placed this is still
// false.
bool BlockSpawner::CanSpawn() const {
    if (InTutorial()) return !tutorialHolder;
    for (const auto& holder : spawnHolders) {
        if (holder) return false;
    }
    return true;
}

void BlockSpawner::SpawnBlockSystem() {
    if (InTutorial()) {
        const TutorialManager* tutorial = TutorialManager::Instance();
        const engine::Template* piece = tutorial->GetCurrentBlockSystem();
        const engine::SceneObject* slot = tutorialTranform.Get();
        if (!piece || !slot) {
            // After the player's last turn the script rightly deals nothing more.
            const GridManager* grid = GridManager::Instance();
            if (!grid || grid->CurrentLevelMoves() > kHideAtMoves)
                engine::Log::Warning("the tutorial has no piece for the tray");
            return;
        }
        tutorialHolder = engine::Ref<BlockSystem>(
            Offer(*piece, slot->transform().Position(), tutorial->GetCurrentCharacter()));
        return;
    }
    if (spawnableBlockSystem.empty()) {
        engine::Log::Error("the tray has no pieces to offer");
        return;
    }
    const GridManager* grid = GridManager::Instance();
    const LevelSO* level = grid ? grid->currentLevel : nullptr;
    const auto units = level && level->probabilityContainer ? level->probabilityContainer->AllCharacters()
                                                            : std::vector<const engine::Template*>{};
    for (std::size_t i = 0; i < spawnHolders.size() && i < spawnTransforms.size(); ++i) {
        const engine::SceneObject* slot = spawnTransforms[i].Get();
        // A slot that still holds a piece keeps it, so a call on a half-used tray fills just the
        // gaps.
        if (spawnHolders[i] || !slot) continue;
        // Each slot draws independently, so one set may contain the same piece twice.
        const int pick = scene().random().Range(0, static_cast<int>(spawnableBlockSystem.size()));
        const engine::Template* piece = spawnableBlockSystem[static_cast<std::size_t>(pick)];
        if (!piece) continue;
        spawnHolders[i] = engine::Ref<BlockSystem>(Offer(*piece, slot->transform().Position(), units));
    }
}

BlockSystem* BlockSpawner::Offer(const engine::Template& piece, glm::vec3 position,
                                 std::vector<const engine::Template*> units) {
    engine::SceneObject& clone =
        scene().Instantiate(piece, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    auto* offered = clone.GetComponent<BlockSystem>();
    if (!offered) {
        engine::Log::Error("piece template '{}' has no BlockSystem", piece.Name());
        scene().Destroy(clone);
        return nullptr;
    }
    clone.transform().SetLocalScale(glm::vec3(0.0f));
    const GridManager* grid = GridManager::Instance();
    if (grid && grid->CurrentLevelMoves() <= kHideAtMoves) clone.SetActive(false);

    // The growth ends about 0.2 seconds later, and Redeal or Reset may have destroyed the piece by
    // then. The lambda therefore holds Refs and tests them before use.
    const engine::Ref<BlockSystem> grown(offered);
    const engine::Ref<BlockSpawner> tray(this);
    engine::Tweens::ScaleTo(clone.transform(), kOfferedScale, 0.15f)
        .SetDelay(0.05f)
        .OnComplete([grown, tray, units = std::move(units)] {
            BlockSystem* ready = grown.Get();
            if (!ready) return;
            ready->Init(0, units, [tray](BlockSystem& bs) {
                if (auto* spawner = tray.Get()) spawner->OnBlockSystemPlaced(bs);
            });
        });
    // The caller gets the piece before its Init has run, so its blocks list is still empty;
    // Settled relies on this.
    return offered;
}

void BlockSpawner::OnBlockSystemPlaced(BlockSystem& bs) {
    if (InTutorial()) {
        tutorialHolder.Reset();
    } else {
        for (auto& holder : spawnHolders) {
            // BlockSystem::Drop reports here before it destroys the piece, so the slot must be
            // emptied by hand or CanSpawn would still count it.
            if (holder.Get() == &bs) holder.Reset();
        }
    }
    if (CanSpawn()) SpawnBlockSystem();
}

void BlockSpawner::Redeal() {
    for (auto& holder : spawnHolders) {
        if (auto* piece = holder.Get()) {
            piece->UnsubscribeRelays();
            scene().Destroy(piece->object());
        }
        holder.Reset();
    }
    SpawnBlockSystem();
}

// Empty slots count as settled; a piece without blocks is still growing.
bool BlockSpawner::Settled() const {
    return std::none_of(spawnHolders.begin(), spawnHolders.end(),
                        [](const engine::Ref<BlockSystem>& piece) { return piece && piece->blocks.empty(); });
}

void BlockSpawner::Update() {
    ShowHiddenPieces();
}

// Pieces offered at one move left stay hidden, unless a turn of the player comes after all: when the
// opponent opened the level, its last-but-one drop may pass the turn before the tray refills.
void BlockSpawner::ShowHiddenPieces() {
    const GridManager* grid = GridManager::Instance();
    if (!grid || grid->currentChance != GameChance::Player || !BlockSystem::singleMove ||
        grid->CurrentLevelMoves() <= 0)
        return;
    for (const auto& holder : spawnHolders) {
        if (BlockSystem* piece = holder.Get(); piece && !piece->object().ActiveSelf())
            piece->object().SetActive(true);
    }
}

void BlockSpawner::Reset() {
    // Routine and slide are stopped before the tray is moved, or a pending entry could pull it
    // back in and deal pieces after the reset.
    StopRoutine(entryRoutine);
    engine::Tweens::Kill(object());
    const glm::vec3 at = transform().Position();
    transform().SetPosition({0.0f, at.y, kTrayOutZ});
    for (auto& holder : spawnHolders) {
        if (auto* piece = holder.Get()) scene().Destroy(piece->object());
        holder.Reset();
    }
    object().SetActive(true);
}
