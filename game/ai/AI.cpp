/*
 * Plays the opponent's turn as a chain of routines: Play spawns the piece and starts TurnRoutine,
 * which hovers it and runs FindPlacePosition, which picks an anchor and runs Drop. Project decides
 * whether a piece fits by casting a ray under each block, and leaves the cells it found in the
 * shared list projection, from which the drop takes its cells. activeRoutine counts the drop
 * itself plus the merges still running; Callback lowers it and passes the turn at zero. Pieces,
 * blocks and cells are held as Refs across the waits, since they may be gone afterwards.
 */
#include "game/ai/AI.h"

#include <algorithm>
#include <numeric>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/level/LevelObject.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSystem.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/Character.h"

namespace {

constexpr int kOpponent = 1;
// The opponent's first anchor point of a block: where its units joining a squad stand first.
constexpr std::size_t kOpponentFirstPoint = 6;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// After this many failed levels in a row the opponent stops joining its own squads.
constexpr int kLosingStreak = 2;
constexpr LevelSO::AIPlacementProbability kLosingStreakOdds{30, 25, 45};

}  // namespace

// Starts the record over, so the next piece to be spawned counts as turn 1.
void AI::Init(const std::vector<const engine::Template*>& sbs) {
    spawnableBlockSystem = sbs;
    lastTurn = {};
}

void AI::Play() {
    // At zero, a merge report left over from an earlier turn is ignored by Callback until this
    // turn's drop begins.
    activeRoutine = 0;
    GridManager* grid = GridManager::Instance();
    if (spawnableBlockSystem.empty()) {
        engine::Log::Error("level '{}' offers the opponent no pieces", LevelName());
        return;
    }
    // Drawn on every path, so that the tutorial leaves the run's later draws where they were.
    const int drawn = scene().random().Range(0, static_cast<int>(spawnableBlockSystem.size()));
    TutorialManager* tutorial = TutorialManager::Instance();
    const bool scripted = tutorial->isTutorial;
    const engine::Template* pieceTemplate = scripted ? tutorial->GetCurrentAIBlockSystem()
                                                     : spawnableBlockSystem[static_cast<std::size_t>(drawn)];
    if (!pieceTemplate) {
        engine::Log::Error("the tutorial gives the opponent no piece on level '{}'", LevelName());
        return;
    }
    const ::LevelObject* level = grid->LevelObject.Get();
    const engine::SceneObject* spawnPoint = level ? level->spawnPoint.Get() : nullptr;
    const glm::vec3 at = spawnPoint ? spawnPoint->transform().Position() : glm::vec3(0.0f);
    engine::SceneObject& clone = scene().Instantiate(*pieceTemplate, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                     scripted ? &transform() : nullptr);
    auto* piece = clone.GetComponent<BlockSystem>();
    if (!piece) {
        engine::Log::Error("piece template '{}' has no BlockSystem", pieceTemplate->Name());
        scene().Destroy(clone);
        return;
    }
    spawnedBlockedSystem = engine::Ref<BlockSystem>(piece);
    const auto units = scripted ? tutorial->GetCurrentAICharacter()
                                : grid->currentLevel->probabilityContainer->AllCharacters();
    piece->Init(kOpponent, units, nullptr);

    // Written only once the piece stands, so the early returns above leave the record and its
    // number as they were. GetPlacingCell fills in the intent later, and RecordDrop or SkipTurn
    // the rest.
    lastTurn = {lastTurn.number + 1,
                pieceTemplate->Name(),
                PlacementType::Empty,
                {},
                scene().clock().Time(),
                0.0f,
                false};
    StartRoutine(TurnRoutine(spawnedBlockedSystem, grid->LevelObject));
}

engine::Routine AI::TurnRoutine(engine::Ref<BlockSystem> piece, engine::Ref<::LevelObject> level) {
    co_await engine::Wait(1.5f);
    // Two hovers over random cells, as if the opponent were making up its mind.
    for (int hover = 0; hover < 2; ++hover) {
        Gridcell* over = RandomBoardCell();
        // The piece is looked up again on each pass, because it may be destroyed during a wait.
        if (auto* bs = piece.Get(); bs && over)
            engine::Tweens::MoveTo(bs->transform(), over->transform().Position() + 2.5f * kUp, 0.7f);
        co_await engine::Wait(0.7f);
    }
    // The waits up to here add up to 1.5 + 2 * 0.7 + 0.7 = 3.6, and Drop adds 0.4 before the
    // blocks land.
    co_await engine::Wait(0.7f);
    // A level that ended or was torn down while the piece hovered takes no drop and passes no turn.
    const GridManager* grid = GridManager::Instance();
    const bool inPlay = level && grid->LevelObject == level.Get() && !grid->isGameOver;
    if (inPlay) co_await engine::Run(FindPlacePosition(piece));

    if (inPlay) TutorialManager::Instance()->Next(TutorialManager::TutorialState::Placed);
    if (auto* bs = piece.Get()) {
        // No board block may call into the discarded piece.
        bs->UnsubscribeRelays();
        scene().Destroy(bs->object());
    }
}

engine::Routine AI::FindPlacePosition(engine::Ref<BlockSystem> bs) {
    BlockSystem* piece = bs.Get();
    if (!piece) co_return;
    // The chosen anchor is projected again below even if a search has already tested it: a search
    // leaves projection filled for the last cell it tried, which need not be the one it drew.
    Gridcell* anchor = GetPlacingCell();
    // Only the intent Any takes its cell untested. Rather than drawing again until a cell fits,
    // which never ends when none does, the retry tries every cell once.
    if (anchor && !Project(*anchor, *piece, projection)) {
        anchor = FindAnyCell();
        if (anchor) Project(*anchor, *piece, projection);
    }
    if (!anchor) {
        SkipTurn();
        co_return;
    }
    co_await engine::Run(Drop(bs, projection));
}

// Takes the cells by value, so they outlast the wait even if projection is refilled meanwhile.
engine::Routine AI::Drop(engine::Ref<BlockSystem> bs, std::vector<engine::Ref<Gridcell>> cells) {
    // The copy keeps block i paired with cell i, whatever RemoveBlock does to the piece's own list
    // while the placing loop runs.
    const std::vector<engine::Ref<Block>> blocks = bs->blocks;
    for (std::size_t i = 0; i < blocks.size() && i < cells.size(); ++i) {
        Block* block = blocks[i].Get();
        const Gridcell* cell = cells[i].Get();
        if (block && cell) engine::Tweens::MoveTo(block->transform(), LandingPoint(*cell), 0.4f);
    }
    co_await engine::Wait(0.4f);

    // A piece destroyed during the wait ends the drop here, with nothing recorded and no turn
    // passed.
    BlockSystem* piece = bs.Get();
    if (!piece) co_return;
    RecordDrop(cells);
    // The drop holds the turn itself until every block is placed, so that a sequence reporting back
    // at once cannot pass the turn before the others have started.
    activeRoutine = 1;
    for (std::size_t i = 0; i < blocks.size() && i < cells.size(); ++i) {
        Block* block = blocks[i].Get();
        Gridcell* cell = cells[i].Get();
        if (block && cell) PlaceBlock(*piece, *block, *cell);
    }
    // Gives up the drop's own hold. With two merges started and none finished, the count goes from
    // 3 to 2 and the second report passes the turn; with no merges it goes from 1 to 0 and the
    // turn passes here.
    Callback();
}

// An occupied cell keeps its block and takes only the units; an empty one takes the block itself,
// linked in both directions through cell.block and block.gridcell.
void AI::PlaceBlock(BlockSystem& bs, Block& block, Gridcell& cell) {
    if (Block* receiver = cell.block.Get()) {
        PourUnits(block, *receiver);
        return;
    }
    // Must happen during the drop, since TurnRoutine destroys the piece's object once the drop has
    // returned.
    bs.RemoveBlock(block);
    cell.block = engine::Ref<Block>(block);
    block.gridcell = engine::Ref<Gridcell>(cell);
    // Stops the move begun in Drop before setting the exact landing point, or a last tween step
    // could shift the block again.
    engine::Tweens::Kill(block.object());
    block.transform().SetPosition(LandingPoint(cell));
    GridManager::Instance()->blockList.emplace_back(block);
    block.EnableSprite(kOpponent);
    for (const auto& unit : block.characters) {
        if (auto* c = unit.Get()) c->Land();
    }
}

void AI::PourUnits(Block& block, Block& receiver) {
    receiver.EnableSprite(kOpponent);
    // Index 6 needs at least seven points. With fewer, or with that point gone, the units start
    // from the receiver's own position.
    const engine::SceneObject* point = kOpponentFirstPoint < receiver.characterPoints.size()
                                           ? receiver.characterPoints[kOpponentFirstPoint].Get()
                                           : nullptr;
    const glm::vec3 first = point ? point->transform().Position() : receiver.transform().Position();
    for (const auto& unit : block.characters) {
        if (auto* c = unit.Get()) {
            receiver.AddCharacter(*c, first);
            c->Land();
        }
    }
    // The units belong to the receiver now; the emptied block leaves with the piece.
    block.characters.clear();
    // Counted before Merge is called: if Merge reported back at once, the drop's hold of 1 would
    // otherwise fall to 0 and pass the turn while other blocks were still unplaced.
    ++activeRoutine;
    // The merge may finish after this component is gone, so the callback holds a Ref and then does
    // nothing.
    engine::Ref<AI> self(this);
    receiver.Merge([self] {
        if (AI* ai = self.Get()) ai->Callback();
    });
}

void AI::Callback() {
    // A report with nothing running is stray and must not pass the turn a second time.
    if (activeRoutine <= 0) return;
    if (--activeRoutine == 0) PassTurn();
}

void AI::PassTurn() {
    TutorialManager::Instance()->Next(TutorialManager::TutorialState::Complete);
    GridManager::Instance()->ChangeChance();
}

void AI::SkipTurn() {
    engine::Log::Warning("the opponent's piece '{}' fits nowhere on level '{}': the opponent skips its turn",
                         lastTurn.piece, LevelName());
    lastTurn.skipped = true;
    lastTurn.drop = scene().clock().Time();
    // Passes the turn directly, because no drop has begun and Callback would ignore a report at
    // count zero.
    PassTurn();
}

void AI::RecordDrop(const std::vector<engine::Ref<Gridcell>>& cells) {
    const auto& board = GridManager::Instance()->gridcellList;
    lastTurn.cells.clear();
    for (const auto& cell : cells) {
        const auto at = std::find(board.begin(), board.end(), cell.Get());
        // Keeps one entry per cell so that the block order holds: the third cell on the board list
        // is stored as 2, one that is not on the list as -1.
        lastTurn.cells.push_back(at == board.end() ? -1 : static_cast<int>(at - board.begin()));
    }
    lastTurn.drop = scene().clock().Time();
}

// ---- choosing the anchor ----

Gridcell* AI::GetPlacingCell() {
    // Drawn even when the tutorial overrides the intent, so both cases use up this draw. The upper
    // bound is exclusive, as the index draws below rely on, which gives 0 to 100.
    const int number = scene().random().Range(0, 101);
    PlacementType intent = CurrentOdds().GetPlacementType(number);
    if (const TutorialManager* tutorial = TutorialManager::Instance(); tutorial->isTutorial)
        intent = tutorial->GetCurrentPlacement();
    lastTurn.intent = intent;
    switch (intent) {
        case PlacementType::Empty:
            return FindEmptyCell();
        case PlacementType::Merge:
            return FindMergeCell();
        case PlacementType::Attack:
            return FindAttackCell();
        default:
            return RandomBoardCell();
    }
}

LevelSO::AIPlacementProbability AI::CurrentOdds() const {
    const GridManager* grid = GridManager::Instance();
    // The same odds also stand in when no level is set, so the caller has something to draw from.
    if (grid->loseCount >= kLosingStreak || !grid->currentLevel) return kLosingStreakOdds;
    return grid->currentLevel->aiPlacementProbability;
}

Gridcell* AI::FindEmptyCell() {
    return FindCell(PlacementType::Empty);
}

Gridcell* AI::FindMergeCell() {
    return FindCell(PlacementType::Merge);
}

Gridcell* AI::FindAttackCell() {
    return FindCell(PlacementType::Attack);
}

// The same intent test as the player's, read for the opponent's side.
Gridcell* AI::FindCell(PlacementType intent) {
    const BlockSystem* piece = spawnedBlockedSystem.Get();
    if (!piece) return nullptr;
    candidates.clear();
    for (const auto& ref : GridManager::Instance()->gridcellList) {
        // The intent test comes before the fit test, so rays are cast only for cells that already
        // suit the intent.
        Gridcell* cell = ref.Get();
        if (cell && BlockSystem::CheckGridPlacementType(nullptr, *cell, intent, kOpponent) &&
            OnGridPlaced(*cell, *piece))
            candidates.push_back(cell);
    }
    // When no cell suits both the intent and the piece, any fitting cell will do; lastTurn.intent
    // still shows the intent that was drawn.
    if (candidates.empty()) return FindAnyCell();
    return candidates[static_cast<std::size_t>(
        scene().random().Range(0, static_cast<int>(candidates.size())))];
}

Gridcell* AI::FindAnyCell() {
    const BlockSystem* piece = spawnedBlockedSystem.Get();
    const auto& board = GridManager::Instance()->gridcellList;
    if (!piece) return nullptr;
    // Shuffles indices instead of the board itself, whose order RecordDrop relies on. For three
    // cells, 0 1 2 may become 2 0 1: each is tried at most once, so the search ends even on a full
    // miss.
    order.resize(board.size());
    std::iota(order.begin(), order.end(), 0);
    scene().random().Shuffle(order);
    for (const int i : order) {
        Gridcell* cell = board[static_cast<std::size_t>(i)].Get();
        if (cell && OnGridPlaced(*cell, *piece)) return cell;
    }
    return nullptr;
}

// Makes no fit test, so a caller that wants to drop here must still project the piece. Null on an
// empty board.
Gridcell* AI::RandomBoardCell() {
    const auto& board = GridManager::Instance()->gridcellList;
    if (board.empty()) return nullptr;
    return board[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(board.size())))].Get();
}

// ---- projection ----

bool AI::OnGridPlaced(const Gridcell& cell, const BlockSystem& bs) {
    return Project(cell, bs, projection);
}

// Places the first block over the anchor and keeps the others at their offsets from it: with
// blocks at x 4 and 5, an anchor at x 10 tests x 10 and 11. Only offsets count, so the piece may
// be hovering anywhere. On false, cells holds just the part found before the failure.
bool AI::Project(const Gridcell& cell, const BlockSystem& bs, std::vector<engine::Ref<Gridcell>>& cells) {
    cells.clear();
    const Block* first = bs.blocks.empty() ? nullptr : bs.blocks.front().Get();
    if (!first) return false;
    const glm::vec3 origin = first->transform().Position();
    for (const auto& ref : bs.blocks) {
        const Block* block = ref.Get();
        if (!block) return false;
        // For a block level with the first, the ray starts one unit above the anchor's height and,
        // being two long, ends one unit below it.
        const glm::vec3 from = cell.transform().Position() + (block->transform().Position() - origin) + kUp;
        engine::RaycastHit hit;
        if (!scene().physics().Raycast(engine::Ray{from, -kUp}, 2.0f, hit, bs.gridLayer)) return false;
        // A hole is no place to stand, as for the player's drops.
        auto* below = hit.collider->object().GetComponent<Gridcell>();
        if (!below || !below->isVisible) return false;
        cells.emplace_back(below);
    }
    return true;
}

glm::vec3 AI::LandingPoint(const Gridcell& cell) {
    return cell.transform().Position() + cell.blockOffset * kUp;
}

std::string AI::LevelName() const {
    const GridManager* grid = GridManager::Instance();
    return grid && grid->currentLevel ? grid->currentLevel->name : std::string("(none)");
}
