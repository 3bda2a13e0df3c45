/*
 * Plays an opponent turn as a chain of coroutines. Play draws and spawns a piece and starts
 * TurnRoutine, which hovers it and then runs FindPlacePosition to choose an anchor cell; Drop
 * slides the blocks there and hands them to BlockSystem::PlaceOn. The piece and the level are
 * looked up again after waits, because either may be gone by then. A turn that cannot be played
 * ends in SkipTurn, and lastTurn is filled in along the way.
 */
#include "game/ai/AI.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/MeshRenderer.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/level/LevelObject.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSystem.h"
#include "game/pieces/CharacterProbabilityContainer.h"
#include "game/tutorial/TutorialManager.h"

namespace {

constexpr int kOpponent = 1;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Unlike the tutorial's search, the opponent lays a piece out at its own spacing.
constexpr float kOwnSpacing = 1.0f;
// Both the tween's length and the wait in Drop, so that PlaceOn runs when the blocks have arrived.
constexpr float kSlideSeconds = 0.4f;
// The slide has brought the blocks onto their cells already.
constexpr float kSeatedAtOnce = 0.0f;

// After this many failed levels in a row the opponent stops joining its own squads.
constexpr int kLosingStreak = 2;
constexpr LevelSO::AIPlacementProbability kLosingStreakOdds{30, 25, 45};

}  // namespace

// Resets the record too, so the next Play is turn 1 again. The templates are held as plain
// pointers and must outlive their use here.
void AI::Init(const std::vector<const engine::Template*>& sbs) {
    spawnableBlockSystem = sbs;
    lastTurn = {};
}

void AI::EndTurn() {
    // The routines stop first, so that none resumes on the piece destroyed next.
    StopAllRoutines();
    if (auto* piece = spawnedBlockedSystem.Get()) scene().Destroy(piece->object());
    spawnedBlockedSystem.Reset();
    *activeRoutine = 0;
}

void AI::Play() {
    // A new counter rather than a reset one: whatever still holds the last turn's pointer cannot
    // change the count of this turn.
    activeRoutine = std::make_shared<int>(0);
    GridManager* grid = GridManager::Instance();
    const engine::Ref<::LevelObject> level = grid->LevelObject;
    lastTurn = {lastTurn.number + 1, {}, PlacementType::Empty, {}, scene().clock().Time(), 0.0f, false};
    if (spawnableBlockSystem.empty()) {
        SkipPlay("no pieces are offered to the opponent", level);
        return;
    }
    // Drawn on every path, so that the tutorial leaves the run's later draws where they were.
    const int drawn = scene().random().Range(0, static_cast<int>(spawnableBlockSystem.size()));
    TutorialManager* tutorial = TutorialManager::Instance();
    const bool scripted = tutorial->isTutorial;
    const engine::Template* pieceTemplate = scripted ? tutorial->GetCurrentAIBlockSystem()
                                                     : spawnableBlockSystem[static_cast<std::size_t>(drawn)];
    if (!pieceTemplate) {
        SkipPlay(scripted ? "the tutorial gives the opponent no piece"
                          : fmt::format("the opponent's piece {} has no template", drawn),
                 level);
        return;
    }
    lastTurn.piece = pieceTemplate->Name();
    const engine::SceneObject* spawnPoint = level ? level->spawnPoint.Get() : nullptr;
    const glm::vec3 at = spawnPoint ? spawnPoint->transform().Position() : glm::vec3(0.0f);
    engine::SceneObject& clone = scene().Instantiate(*pieceTemplate, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                     scripted ? &transform() : nullptr);
    auto* piece = clone.GetComponent<BlockSystem>();
    if (!piece) {
        // Destroyed here because spawnedBlockedSystem does not refer to it yet, so EndTurn would
        // not find it.
        scene().Destroy(clone);
        SkipPlay(fmt::format("the opponent's piece '{}' has no BlockSystem", lastTurn.piece), level);
        return;
    }
    // Set before the routine starts: EndTurn and the cell searches take the current piece from
    // this member.
    spawnedBlockedSystem = engine::Ref<BlockSystem>(piece);
    piece->activeRoutine = activeRoutine;
    const auto units = scripted ? tutorial->GetCurrentAICharacter()
                                : grid->currentLevel->probabilityContainer->AllCharacters();
    piece->Init(kOpponent, units, nullptr);
    DrawOverScreens(*piece, true);
    StartRoutine(TurnRoutine(spawnedBlockedSystem, level));
}

void AI::DrawOverScreens(BlockSystem& piece, bool over) const {
    std::vector<engine::MeshRenderer*> models;
    piece.object().GetComponentsInChildren(models, true);
    for (engine::MeshRenderer* model : models)
        model->overCanvasOrder = over ? incomingOverCanvasOrder : std::nullopt;
}

// Waits 1.5 + 2 x 0.7 + 0.7 = 3.6 seconds before it looks for a place, and the slide adds 0.4. The
// references come by value because a coroutine keeps its own copy of such parameters, while a
// reference to the caller's variable could dangle after the first wait.
engine::Routine AI::TurnRoutine(engine::Ref<BlockSystem> piece, engine::Ref<::LevelObject> level) {
    co_await engine::Wait(1.5f);
    // Two hovers over random cells, as if the opponent were making up its mind.
    for (int hover = 0; hover < 2; ++hover) {
        // With no cell to hover over, the move is left out but the wait still runs, so the turn
        // keeps its length.
        Gridcell* over = RandomBoardCell();
        if (auto* bs = piece.Get(); bs && over)
            engine::Tweens::MoveTo(bs->transform(), over->transform().Position() + 2.5f * kUp, 0.7f);
        co_await engine::Wait(0.7f);
    }
    co_await engine::Wait(0.7f);
    // A level that ended or was torn down while the piece hovered takes no drop and passes no turn.
    if (InPlay(level)) co_await engine::Run(FindPlacePosition(piece, level));

    // Asked again, since the drop may have decided the level. A turn that FindPlacePosition
    // skipped gets here as well, so the tutorial moves on either way.
    if (InPlay(level)) TutorialManager::Instance()->Next(TutorialManager::TutorialState::Placed);
    if (auto* bs = piece.Get()) {
        // No board block may call into the discarded piece.
        bs->UnsubscribeRelays();
        scene().Destroy(bs->object());
    }
}

engine::Routine AI::FindPlacePosition(engine::Ref<BlockSystem> bs, engine::Ref<::LevelObject> level) {
    BlockSystem* piece = bs.Get();
    if (!piece) co_return;
    Gridcell* anchor = GetPlacingCell();
    // Only the intent Any takes its cell untested. Rather than drawing again until a cell fits,
    // which never ends when none does, the retry tries every cell once.
    if (anchor && !Project(*anchor, *piece, projection)) {
        // The cell found here was tested with the same spacing that Project uses, so the result of
        // the second projection is not looked at.
        anchor = FindAnyCell();
        if (anchor) Project(*anchor, *piece, projection);
    }
    if (!anchor) {
        SkipTurn(fmt::format("the opponent's piece '{}' fits nowhere", lastTurn.piece));
        co_return;
    }
    // Drop takes the list by value, so its copy stays as it is across the slide even if projection
    // is filled again.
    co_await engine::Run(Drop(bs, projection, level));
}

engine::Routine AI::Drop(engine::Ref<BlockSystem> bs, std::vector<engine::Ref<Gridcell>> cells,
                         engine::Ref<::LevelObject> level) {
    if (BlockSystem* sliding = bs.Get()) {
        // Landing among the board's units, it takes the world's depth again.
        DrawOverScreens(*sliding, false);
        // Block i goes to cell i, the order in which Project filled the list.
        for (std::size_t i = 0; i < sliding->blocks.size() && i < cells.size(); ++i) {
            Block* block = sliding->blocks[i].Get();
            const Gridcell* cell = cells[i].Get();
            if (block && cell)
                engine::Tweens::MoveTo(block->transform(), cell->BlockPosition(), kSlideSeconds);
        }
    }
    co_await engine::Wait(kSlideSeconds);

    // A level decided while the blocks slid takes no drop and passes no turn.
    BlockSystem* piece = bs.Get();
    if (!piece || !InPlay(level)) co_return;
    // Recorded before PlaceOn, so that lastTurn already holds the cells and the time when the drop
    // sets off its consequences.
    RecordDrop(cells);
    piece->PlaceOn(cells, kOpponent, kSeatedAtOnce);
}

void AI::SkipPlay(std::string why, engine::Ref<::LevelObject> level) {
    StartRoutine(SkipNextFrame(std::move(why), std::move(level)));
}

engine::Routine AI::SkipNextFrame(std::string why, engine::Ref<::LevelObject> level) {
    co_await engine::NextFrame();
    // The level may end in the frame between; then the turn is not passed.
    if (InPlay(level)) SkipTurn(why);
}

// The record's cells stay empty, as Play left them, and drop holds the time of the skip.
void AI::SkipTurn(const std::string& why) {
    engine::Log::Warning("{} on level '{}': the opponent skips its turn", why, LevelName());
    lastTurn.skipped = true;
    lastTurn.drop = scene().clock().Time();
    BlockSystem::PassTurn();
}

// Compares level objects, so a turn begun on one level does not carry over to the next. An empty
// reference counts as out of play: such a turn neither drops nor passes.
bool AI::InPlay(const engine::Ref<::LevelObject>& level) const {
    const GridManager* grid = GridManager::Instance();
    return level && grid->LevelObject == level.Get() && !grid->isGameOver;
}

void AI::RecordDrop(const std::vector<engine::Ref<Gridcell>>& cells) {
    const auto& board = GridManager::Instance()->gridcellList;
    lastTurn.cells.clear();
    for (const auto& cell : cells) {
        // The position in gridcellList, or -1 for a cell that is not in it: the third and fourth
        // cells of the board give 2 and 3.
        const auto at = std::find(board.begin(), board.end(), cell.Get());
        lastTurn.cells.push_back(at == board.end() ? -1 : static_cast<int>(at - board.begin()));
    }
    lastTurn.drop = scene().clock().Time();
}

// ---- choosing the anchor ----

Gridcell* AI::GetPlacingCell() {
    // The upper bound is exclusive, as in the index draws below, so the number runs from 0 to 100.
    // It is drawn even when the tutorial then replaces the intent, which keeps the sequence of
    // random draws the same.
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
    // With loseCount at 1 the level's own odds still apply; from 2 on, or without a current level,
    // the fixed ones do.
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
        Gridcell* cell = ref.Get();
        if (cell && BlockSystem::CheckGridPlacementType(nullptr, *cell, intent, kOpponent) &&
            OnGridPlaced(*cell, *piece))
            candidates.push_back(cell);
    }
    // When no fitting cell suits the intent, the intent gives way to any cell that fits;
    // lastTurn.intent still names the one drawn.
    if (candidates.empty()) return FindAnyCell();
    return candidates[static_cast<std::size_t>(
        scene().random().Range(0, static_cast<int>(candidates.size())))];
}

Gridcell* AI::FindAnyCell() {
    const BlockSystem* piece = spawnedBlockedSystem.Get();
    return piece ? piece->AnyCellFitting(kOwnSpacing) : nullptr;
}

// Makes no test of whether the piece fits: enough for a hover, while FindPlacePosition checks an
// anchor taken from here.
Gridcell* AI::RandomBoardCell() {
    const auto& board = GridManager::Instance()->gridcellList;
    if (board.empty()) return nullptr;
    return board[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(board.size())))].Get();
}

// ---- projection ----

bool AI::OnGridPlaced(const Gridcell& cell, const BlockSystem& bs) const {
    // The spacing must match the one in Project, or a cell accepted here could fail to project.
    return bs.FitsOn(cell, kOwnSpacing);
}

// Use cells only after a true result. If the second of three blocks has no cell below it, the list
// is left with one entry and the result is false. A piece without blocks gives false too.
bool AI::Project(const Gridcell& cell, const BlockSystem& bs, std::vector<engine::Ref<Gridcell>>& cells) {
    cells.clear();
    for (std::size_t b = 0; b < bs.blocks.size(); ++b) {
        Gridcell* below = bs.CellUnder(cell, b, kOwnSpacing);
        if (!below) return false;
        cells.emplace_back(below);
    }
    return !cells.empty();
}

std::string AI::LevelName() const {
    const GridManager* grid = GridManager::Instance();
    return grid && grid->currentLevel ? grid->currentLevel->name : std::string("(none)");
}
