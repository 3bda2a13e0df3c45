#include "game/bot/BotDriver.h"

#include <array>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/bot/Bot.h"
#include "game/level/GridManager.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"

namespace {

// Close enough to a cell's centre that no other cell can be taken for it.
constexpr float kAligned = 0.02f;
constexpr int kMaxCorrections = 4;
// After this many refused drops in one turn the bot stops trying, so that a game that refuses
// everything does not keep it pressing forever (the runner's time cap ends such a run).
constexpr int kMaxRefusalsPerTurn = 3;
constexpr float kScaleSettled = 1e-4f;

// Points on a block, in block-sized units, a finger might press: its middle first, then its near
// half, where the units standing on it cover it least.
constexpr std::array<glm::vec3, 5> kPressOffsets{glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -0.5f),
                                                 glm::vec3(0.4f, 0.0f, -0.5f), glm::vec3(-0.4f, 0.0f, -0.5f),
                                                 glm::vec3(0.0f, 0.0f, 0.5f)};

// The piece takes a press on its own grab area or on one of its blocks.
bool IsPartOf(const engine::SceneObject& hit, const engine::SceneObject& piece) {
    return &hit == &piece || hit.Parent() == &piece;
}

glm::vec2 Screen(const engine::Camera& camera, glm::vec3 world) {
    return glm::vec2(camera.WorldToScreenPoint(world));
}

}  // namespace

BotDriver::BotDriver(std::unique_ptr<Bot> bot, ScreenTapper::Policy screens)
    : bot(std::move(bot)), screens(screens) {}

BotDriver::~BotDriver() = default;

std::optional<BotDriver::Drop> BotDriver::TakeDrop() {
    std::optional<Drop> drop = std::move(lastDrop);
    lastDrop.reset();
    return drop;
}

void BotDriver::Act(engine::Scene& scene) {
    switch (phase) {
        case Phase::Idle:
            Idle(scene);
            break;
        case Phase::Pressed:
            // Holding still for a frame lets the first drag put the piece under the finger.
            Hold(scene, pointer);
            phase = Phase::Measuring;
            break;
        case Phase::Measuring:
            Measure(scene);
            break;
        case Phase::Carrying:
            Carry(scene);
            break;
        case Phase::Settling:
            Settle(scene);
            break;
        case Phase::Released:
            // Left to here only when nobody called Observe after the release frame.
            JudgeRelease(scene);
            break;
        case Phase::Tapping:
            scene.input().SetPointer(pointer, false);
            phase = Phase::Idle;
            break;
    }
}

void BotDriver::Observe(engine::Scene& scene) {
    if (phase == Phase::Released) JudgeRelease(scene);
}

void BotDriver::Hold(engine::Scene& scene, glm::vec2 at) {
    pointer = at;
    scene.input().SetPointer(pointer, true);
}

void BotDriver::Release(engine::Scene& scene) {
    scene.input().SetPointer(pointer, false);
    phase = Phase::Released;
}

void BotDriver::Idle(engine::Scene& scene) {
    if (!TapScreenButton(scene)) PlayTurn(scene);
}

bool BotDriver::TapScreenButton(engine::Scene& scene) {
    const std::optional<glm::vec2> at = screens.Choose(scene);
    if (!at) return false;
    pointer = *at;
    scene.input().SetPointer(pointer, true);
    phase = Phase::Tapping;
    return true;
}

void BotDriver::PlayTurn(engine::Scene& scene) {
    const GridManager* grid = GridManager::Instance();
    // Only a level under way takes drops: not its start, not its end.
    const bool live = grid && grid->levelStartFinished && !grid->isGameOver;
    if (!live || grid->currentChance != GameChance::Player) {
        droppedThisTurn = false;
        refusedThisTurn = 0;
        return;
    }
    // An extra move keeps the turn and lets the player drop again.
    if (droppedThisTurn && BlockSystem::singleMove) {
        droppedThisTurn = false;
        refusedThisTurn = 0;
    }
    // A power at work owns the board until it is done.
    if (grid->onUsingPowerState || droppedThisTurn || refusedThisTurn >= kMaxRefusalsPerTurn) return;
    if (TutorialFollower::Scripted()) {
        if (const std::optional<TutorialFollower::Plan> plan = tutorial.Drop(*grid))
            StartDrop(scene, plan->view, plan->move);
        return;
    }
    const BlockSpawner* tray = grid->spawner.Get();
    if (!tray) return;
    // Reading the board is only worth it once the tray shows a piece.
    bool anyPiece = false;
    for (const auto& holder : tray->spawnHolders) anyPiece = anyPiece || holder.Get();
    if (!anyPiece) return;

    const BoardView view = BoardView::Read(*grid);
    if (view.pieces.empty()) return;
    if (const std::optional<BoardView::Move> move = bot->Choose(view, scene.random()))
        StartDrop(scene, view, *move);
}

bool BotDriver::StartDrop(engine::Scene& scene, const BoardView& view, const BoardView::Move& move) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    const BoardView::Piece& chosen = view.pieces[static_cast<std::size_t>(move.piece)];
    if (!camera || !chosen.object) return false;
    const std::optional<glm::vec2> press = PressPoint(scene, *camera, chosen);
    if (!press) return false;

    piece = chosen.object;
    pieceName = chosen.name;
    blocks = chosen.blocks;
    cells = move.cells;
    targets.clear();
    for (int cell : move.cells)
        targets.push_back(view.cells[static_cast<std::size_t>(cell)].position -
                          BlockSystem::kProjectionShift);
    home = piece->transform().Position();
    corrections = 0;
    lastScale = -1.0f;
    Hold(scene, *press);
    phase = Phase::Pressed;
    return true;
}

std::optional<glm::vec2> BotDriver::PressPoint(engine::Scene& scene, const engine::Camera& camera,
                                               const BoardView::Piece& piece) {
    const float scale = piece.object->transform().LossyScale().x;
    for (const auto& ref : piece.blocks) {
        const Block* block = ref.Get();
        if (!block) continue;
        for (glm::vec3 offset : kPressOffsets) {
            const glm::vec2 at = Screen(camera, block->transform().Position() + offset * scale);
            engine::RaycastHit hit;
            if (scene.physics().Raycast(camera.ScreenPointToRay(at), camera.farClip, hit,
                                        scene.input().raycastMask) &&
                IsPartOf(hit.collider->object(), *piece.object))
                return at;
        }
    }
    return std::nullopt;
}

void BotDriver::Measure(engine::Scene& scene) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    engine::SceneObject* carried = piece.Get();
    if (!camera || !carried) {
        phase = Phase::Idle;
        return;
    }
    // A press the piece did not take leaves it at home; letting go sends it back like any refusal.
    if (carried->transform().Position() == home) {
        Release(scene);
        return;
    }
    carryFrom = pointer;
    carryTo = pointer + ScreenOffset(*camera, RemainingTranslation());
    carryFrame = 0;
    phase = Phase::Carrying;
    Carry(scene);
}

void BotDriver::Carry(engine::Scene& scene) {
    ++carryFrame;
    const float t = static_cast<float>(carryFrame) / static_cast<float>(kCarryFrames);
    Hold(scene, glm::mix(carryFrom, carryTo, t));
    if (carryFrame >= kCarryFrames) phase = Phase::Settling;
}

void BotDriver::Settle(engine::Scene& scene) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    engine::SceneObject* carried = piece.Get();
    if (!camera || !carried) {
        phase = Phase::Idle;
        return;
    }
    // The piece grows to full size once picked up; its blocks stand where they will only after that.
    const float scale = carried->transform().LossyScale().x;
    if (std::abs(scale - lastScale) > kScaleSettled) {
        lastScale = scale;
        Hold(scene, pointer);
        return;
    }
    const glm::vec3 remaining = RemainingTranslation();
    if (glm::length(remaining) < kAligned || corrections >= kMaxCorrections) {
        Release(scene);
        return;
    }
    ++corrections;
    Hold(scene, pointer + ScreenOffset(*camera, remaining));
}

void BotDriver::JudgeRelease(engine::Scene& scene) {
    phase = Phase::Idle;
    // A drop the game takes ends the piece in the same frame.
    if (!piece) {
        droppedThisTurn = true;
        lastDrop = Drop{scene.clock().Time(), pieceName, cells};
        return;
    }
    ++refusedDrops;
    ++refusedThisTurn;
    engine::Log::Warning("bot: the game sent piece '{}' home", pieceName);
}

glm::vec3 BotDriver::RemainingTranslation() const {
    glm::vec3 sum{0.0f};
    std::size_t counted = 0;
    for (std::size_t i = 0; i < blocks.size() && i < targets.size(); ++i) {
        if (const Block* block = blocks[i].Get()) {
            sum += targets[i] - block->transform().Position();
            ++counted;
        }
    }
    if (counted == 0) return glm::vec3(0.0f);
    const glm::vec3 mean = sum / static_cast<float>(counted);
    return {mean.x, 0.0f, mean.z};
}

glm::vec2 BotDriver::ScreenOffset(const engine::Camera& camera, glm::vec3 translation) const {
    // The carried piece moves on a level plane, so a shift of the finger on screen moves it by the
    // world shift that looks the same on screen.
    const glm::vec3 from = piece ? piece->transform().Position() : glm::vec3(0.0f);
    return Screen(camera, from + translation) - Screen(camera, from);
}
