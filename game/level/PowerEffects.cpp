/*
 * Runs the three power-ups as routines on the level: a new deal of the tray, one extra move, and a
 * strike on the opponent's weakest unit. Perform checks Ready, raises GridManager's
 * onUsingPowerState and starts the matching routine; that routine changes the level, waits so the
 * change is seen, and ends in Finish, which lowers the flag and reports back. Because PlayerIdle
 * tests the flag, a second power is refused while one is running.
 */
#include "game/level/PowerEffects.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/level/GridManager.h"
#include "game/level/ResultEvents.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"

namespace {

constexpr int kOpponent = 1;
constexpr float kSettleCapSeconds = 2.0f;
// The burst shows at a unit's chest.
constexpr glm::vec3 kStrikeLift{0.0f, 0.8f, 0.0f};

// A unit's place in the merge chain; a type outside it ranks last.
std::size_t ChainRank(const GridManager& grid, const Character& unit) {
    // With six types in the chain the ranks run from 0 to 5, and an unlisted type or a unit
    // without data gets 6.
    const auto& chain = grid.OrderedCharacterDataList;
    const auto it = std::find_if(chain.begin(), chain.end(), [&unit](const CharacterData* data) {
        return data && unit.characterData && data->id == unit.characterData->id;
    });
    return static_cast<std::size_t>(it - chain.begin());
}

}  // namespace

std::optional<PowerEffects::Effect> PowerEffects::Named(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The cast relies on kNames following the order of Effect: "smite" sits at index 2 and
        // becomes Effect::Smite. Matching is exact, including case.
        if (name == kNames[i]) return static_cast<Effect>(i);
    }
    return std::nullopt;
}

void PowerEffects::OnEnable() {
    // A level torn down under a running effect takes the effect with it; nothing is reported used.
    ResultEvents::LevelTornDown.Subscribe(*this, [this] { StopAllRoutines(); });
}

void PowerEffects::OnDisable() {
    ResultEvents::LevelTornDown.UnsubscribeAll(*this);
}

bool PowerEffects::PlayerIdle() const {
    const GridManager* grid = GridManager::Instance();
    if (!grid || !grid->LevelObject || !grid->levelStartFinished || grid->isGameOver) return false;
    if (grid->currentChance != GameChance::Player || !BlockSystem::singleMove) return false;
    if (grid->onUsingPowerState || grid->activeRoutine > 0 || !grid->canTap) return false;
    if (grid->CurrentLevelMoves() <= 0) return false;
    if (const TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->isTutorial)
        return false;
    const BlockSpawner* tray = grid->spawner.Get();
    if (!tray) return false;
    // Empty holders are passed over; one piece still marked shouldMove is enough to make the board
    // busy.
    return std::none_of(tray->spawnHolders.begin(), tray->spawnHolders.end(),
                        [](const engine::Ref<BlockSystem>& piece) { return piece && piece->shouldMove; });
}

bool PowerEffects::Ready(Effect effect) const {
    // This has to come first: PlayerIdle returns false without a GridManager or a tray, and the
    // cases below dereference both.
    if (!PlayerIdle()) return false;
    const GridManager& grid = *GridManager::Instance();
    switch (effect) {
        case Effect::Redeal:
            return grid.spawner->Settled();
        case Effect::ExtraMove:
            // One extra drop at a time: a second would stack turns the counter never shows.
            return grid.extraPlayerMoves == 0;
        case Effect::Smite: {
            Block* block = nullptr;
            return WeakestOpponent(block) != nullptr;
        }
    }
    return false;
}

void PowerEffects::Perform(Effect effect, std::function<void()> used) {
    if (!Ready(effect)) {
        engine::Log::Warning("power '{}' cannot be used now; nothing is done",
                             kNames[static_cast<std::size_t>(effect)]);
        return;
    }
    // Raised before the routine starts, so PlayerIdle answers false from here until Finish.
    GridManager::Instance()->onUsingPowerState = true;
    switch (effect) {
        case Effect::Redeal:
            StartRoutine(RedealRoutine(std::move(used)));
            break;
        case Effect::ExtraMove:
            StartRoutine(ExtraMoveRoutine(std::move(used)));
            break;
        case Effect::Smite: {
            Block* block = nullptr;
            Character* unit = WeakestOpponent(block);
            StartRoutine(
                SmiteRoutine(engine::Ref<Block>(block), engine::Ref<Character>(unit), std::move(used)));
            break;
        }
    }
}

// Walks the units of the blocks on the board, skipping dead ones and those in a duel. The argument
// is written only when a unit is found, so callers start it at null.
Character* PowerEffects::WeakestOpponent(Block*& in) const {
    const GridManager* grid = GridManager::Instance();
    if (!grid) return nullptr;
    Character* weakest = nullptr;
    for (const auto& ref : grid->blockList) {
        Block* block = ref.Get();
        if (!block) continue;
        for (const auto& entry : block->characters) {
            Character* unit = entry.Get();
            if (!unit || unit->id != kOpponent || unit->died || unit->fightEngaged) continue;
            // Rank decides before health: rank 0 with 50 health is weaker than rank 1 with 10. The
            // comparisons are strict, so on a full tie the unit met first stays.
            const bool weaker =
                !weakest || ChainRank(*grid, *unit) < ChainRank(*grid, *weakest) ||
                (ChainRank(*grid, *unit) == ChainRank(*grid, *weakest) && unit->Health() < weakest->Health());
            if (!weaker) continue;
            weakest = unit;
            in = block;
        }
    }
    return weakest;
}

engine::Routine PowerEffects::RedealRoutine(std::function<void()> used) {
    BlockSpawner& tray = *GridManager::Instance()->spawner;
    tray.Redeal();
    // Together with the capped loop below, the power holds the board for about 2.6 s at most (0.6
    // + 2.0).
    co_await engine::Wait(kShowSeconds);
    // A piece that never grows (a broken template) must not hold the power for ever.
    for (float waited = 0.0f; !tray.Settled() && waited < kSettleCapSeconds;
         waited += scene().clock().DeltaTime())
        co_await engine::NextFrame();
    Finish(used);
}

engine::Routine PowerEffects::ExtraMoveRoutine(std::function<void()> used) {
    GridManager::Instance()->extraPlayerMoves = 1;
    co_await engine::Wait(kShowSeconds);
    Finish(used);
}

engine::Routine PowerEffects::SmiteRoutine(engine::Ref<Block> block, engine::Ref<Character> unit,
                                           std::function<void()> used) {
    // Shared with the squad's sequence, which may report after this routine was stopped.
    const auto resolved = std::make_shared<bool>(true);
    if (Block* squad = block.Get(); squad && unit) {
        *resolved = false;
        if (strikeEffect) {
            scene()
                .Instantiate(*strikeEffect)
                .transform()
                .SetPosition(unit->transform().Position() + kStrikeLift);
        }
        AudioManager::PlayNamed(SoundNames::Strike);
        // Off the list before Merge starts, so the sequence neither pairs the struck unit nor
        // counts it when deciding whether the block is empty.
        squad->RemoveCharacter(*unit);
        unit->Die();
        // The squad closes ranks, and a block left empty leaves the board, as after a lost duel.
        squad->Merge([resolved] { *resolved = true; });
    }
    // After the show time the routine also waits for Merge to report; testing block ends that wait
    // if the block is destroyed before its callback runs.
    co_await engine::Wait(kShowSeconds);
    while (!*resolved && block) co_await engine::NextFrame();
    Finish(used);
}

void PowerEffects::Finish(const std::function<void()>& used) {
    // Lowered before the callback, so that used already finds the flag down and may ask Ready
    // again.
    if (GridManager* grid = GridManager::Instance()) grid->onUsingPowerState = false;
    if (used) used();
}
