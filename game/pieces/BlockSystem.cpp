/*
 * Carries a piece from the tray to the board and hands its blocks to the cells beneath them. Init
 * gathers the blocks and subscribes to the input relays; press, move and release drive the drag,
 * which ends in SendHome or Drop. Highlighting and dropping find cells by casting down from each
 * block, and claimed keeps two blocks of one pass off the same cell. PlaceOn installs a block on
 * an empty cell or pours its units into the occupant, and a shared counter passes the turn once
 * the merges finish. The rest finds cells that suit a tutorial step.
 */
#include "game/pieces/BlockSystem.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/level/TurnEvents.h"
#include "game/pieces/Block.h"
#include "game/pieces/InputMessenger.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/Character.h"
#include "game/units/CharacterData.h"

namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr float kDropRadius = 0.1f;
constexpr float kHighlightRadius = 0.3f;
// The tutorial's projection looks down from this high.
constexpr glm::vec3 kTemplateLift{0.0f, 1.0f, 0.0f};
// CellBelow's ray starts 1 above the anchor cell's height for blocks standing level with each
// other, so a reach of 2 ends 1 below it.
constexpr float kTemplateReach = 2.0f;
// Counts both sides together: four units of one side and two of the other fill a cell.
constexpr int kFullSquad = 6;
constexpr int kPlayer = 0;
constexpr float kCarriedScale = 1.0f;
constexpr float kHomeScale = 0.7f;
constexpr float kScaleSeconds = 0.25f;
constexpr float kSettleSeconds = 0.03f;
// Above anything a piece is dragged over: the drag plane is looked for straight down from here.
constexpr float kPlaneSearchHeight = 100.0f;

// Without a board nobody has the turn, so the input handlers treat it as neither the player's nor
// the opponent's.
GameChance Turn() {
    const GridManager* grid = GridManager::Instance();
    return grid ? grid->currentChance : GameChance::None;
}

// A power at work, or a panel over the board, holds the pieces where they are.
bool BoardHeld() {
    const GridManager* grid = GridManager::Instance();
    return grid && (!grid->canTap || grid->onUsingPowerState);
}

bool InTutorial() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->isTutorial;
}

int SquadSize(const Block& block) {
    return block.TeamList(0) + block.TeamList(1);
}

template <class Visit>
void ForEachUnit(const std::vector<engine::Ref<Block>>& blocks, Visit&& visit) {
    for (const auto& ref : blocks) {
        const Block* block = ref.Get();
        if (!block) continue;
        for (const auto& unit : block->characters) {
            if (Character* c = unit.Get()) visit(*c);
        }
    }
}

}  // namespace

// ---- set-up ----

void BlockSystem::Init(int id, const std::vector<const engine::Template*>& spawnableCharacters,
                       PlaceCallback onPlace) {
    OnPlaceCallback = std::move(onPlace);
    connectroParent = engine::Ref<engine::SceneObject>(scene().CreateObject("Connectors", &transform()));
    std::vector<Block*> found;
    object().GetComponentsInChildren(found, true);
    for (Block* block : found) {
        block->Init(id, spawnableCharacters, false);
        AddBlock(*block);
    }
    // SendHome returns the piece to this point, so Init has to run while the piece stands in its
    // slot.
    lastPosition = transform().Position();
    SubscribeRelays();
}

void BlockSystem::AddBlock(Block& block) {
    blocks.emplace_back(block);
    block.object().SetName("Block" + std::to_string(blocks.size()));
    if (block.transform().Parent() != &transform()) block.transform().SetParent(&transform(), true);
}

// Hands the block to the board's container, or to no parent if there is none, so that it outlives
// the piece that Drop destroys. The blocks list is not touched; Drop clears it afterwards.
void BlockSystem::RemoveBlock(Block& block) {
    const GridManager* grid = GridManager::Instance();
    engine::SceneObject* container = grid ? grid->blockParent.Get() : nullptr;
    block.transform().SetParent(container ? &container->transform() : nullptr, true);
}

// Moves the piece's origin to the mean position of its blocks without moving the blocks: they wait
// under a temporary pivot while the origin shifts, then return. Blocks at x 0, 1 and 2 put the
// origin at x 1.
void BlockSystem::AdjustPosition() {
    if (blocks.empty()) return;
    engine::SceneObject& pivot = scene().CreateObject("Pivot");
    std::vector<engine::Transform*> moved;
    glm::vec3 sum{0.0f};
    for (const auto& ref : blocks) {
        if (Block* block = ref.Get()) {
            sum += block->transform().Position();
            moved.push_back(&block->transform());
        }
    }
    if (auto* connectors = connectroParent.Get()) moved.push_back(&connectors->transform());
    for (engine::Transform* t : moved) t->SetParent(&pivot.transform(), true);
    transform().SetPosition(sum / static_cast<float>(std::max<std::size_t>(1, blocks.size())));
    for (engine::Transform* t : moved) t->SetParent(&transform(), true);
    scene().Destroy(pivot);
}

void BlockSystem::ArrangeBlock() {
    std::vector<Block*> found;
    object().GetComponentsInChildren(found, true);
    // The shorter list decides: blocks beyond the end of blockdistance stay where they are.
    const std::size_t count = std::min(found.size(), blockdistance.size());
    if (count == 0) return;
    std::vector<glm::vec3> spots(count);
    for (std::size_t i = 0; i < count; ++i)
        spots[i] = {spacing.x * blockdistance[i].x, 0.0f, spacing.y * blockdistance[i].y};
    // Subtracting the mean centres the layout on the piece. With a spacing of 1 and distances 0, 1
    // and 2 the centre is 1, and the blocks stand at -1, 0 and 1 before offsetAdd.
    const glm::vec3 centre =
        std::accumulate(spots.begin(), spots.end(), glm::vec3(0.0f)) / static_cast<float>(count);
    // Laid out in the piece's own frame: the same as placing at world spots and centring, for the
    // unrotated, unscaled pieces the templates are.
    for (std::size_t i = 0; i < count; ++i)
        found[i]->transform().SetLocalPosition(spots[i] - centre + offsetAdd);
}

void BlockSystem::SubscribeRelays() {
    std::vector<InputMessenger*> found;
    object().GetComponentsInChildren(found, true);
    for (InputMessenger* relay : found) {
        relays.emplace_back(relay);
        // The positions passed by the relays are ignored; the handlers read the pointer from the
        // scene's input instead.
        relay->OnMouseClick.Subscribe(*this, [this](glm::vec3, glm::vec3) { OnMouseClick(); });
        relay->OnMouseMove.Subscribe(*this, [this](glm::vec3) { OnMouseMove(); });
        relay->OnMouseRelease.Subscribe(*this, [this](glm::vec3) { OnMouseRelease(); });
    }
}

void BlockSystem::UnsubscribeRelays() {
    for (const auto& ref : relays) {
        if (InputMessenger* relay = ref.Get()) {
            relay->OnMouseClick.UnsubscribeAll(*this);
            relay->OnMouseMove.UnsubscribeAll(*this);
            relay->OnMouseRelease.UnsubscribeAll(*this);
        }
    }
    // With the list empty, a second call does nothing, and a later SubscribeRelays starts afresh.
    relays.clear();
}

// ---- dragging ----

void BlockSystem::OnMouseClick() {
    const GameChance turn = Turn();
    if (turn == GameChance::AI) {
        TurnEvents::WaitInfoRequested.Raise();
        return;
    }
    // Just a press that passes these tests sets shouldMove, and without that flag OnMouseMove does
    // not drag the piece. singleMove is cleared by Drop, which bars another pick-up until it is
    // set again.
    if (turn != GameChance::Player || !singleMove || BoardHeld()) return;
    shouldMove = true;
    // SendHome may still be shrinking the piece, and two scale tweens would work against each
    // other.
    engine::Tweens::Kill(object());
    engine::Tweens::ScaleTo(transform(), kCarriedScale, kScaleSeconds);
    SetBalance(true);
    lastClickPosition = glm::vec3(scene().input().PointerPosition(), 0.0f);
}

void BlockSystem::OnMouseMove() {
    const GameChance turn = Turn();
    if (turn == GameChance::AI) {
        TurnEvents::WaitInfoRequested.Raise();
        return;
    }
    const glm::vec2 pointer = scene().input().PointerPosition();
    const glm::vec3 moved = glm::vec3(pointer, 0.0f) - lastClickPosition;
    // Normalizing a zero vector would divide by zero, so a pointer that has hardly moved gives a
    // zero direction.
    dragDirection = glm::length(moved) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(moved);
    lastClickPosition = glm::vec3(pointer, 0.0f);
    if (turn != GameChance::Player || !shouldMove) return;

    const engine::Camera* camera = engine::Camera::Main(scene());
    engine::RaycastHit hit;
    if (!camera || !scene().physics().Raycast(camera->ScreenPointToRay(pointer), kUnlimited, hit, planeMask))
        return;
    // The height comes from yOffset and dragOffset, not from the hit, so the piece travels level
    // whatever the height of the plane under the pointer. When the ray misses the plane, the
    // return above leaves the piece at its last place.
    transform().SetPosition({hit.point.x + dragOffset.x, yOffset + dragOffset.y, hit.point.z + dragOffset.z});
    HighlightGrids();
}

void BlockSystem::OnMouseRelease() {
    // Kept before the flag is cleared, because the branch below must know whether the piece was in
    // the hand.
    const bool carried = shouldMove;
    shouldMove = false;
    if (Turn() != GameChance::Player) {
        // A piece carried when the turn was taken away (the level ending under the finger) goes home
        // rather than hanging where it was let go.
        if (!carried) return;
        SetBalance(false);
        ResetCellColours(false);
        SendHome();
        return;
    }
    SetBalance(false);
    const bool valid = ValidatePosition();
    // A refused drop leaves the lesson showing: the player tries again on the cells still lit.
    ResetCellColours(!valid);
    if (!valid) {
        SendHome();
        return;
    }
    Drop();
}

std::optional<glm::vec3> BlockSystem::FingerPointFor(const CellList& cells) const {
    // cells[i] is meant for blocks[i], so differing counts give no answer, just as a dead block or
    // cell does further down.
    if (cells.empty() || cells.size() != blocks.size()) return std::nullopt;
    // Carried, block i stands at the piece's position plus its full-size offset, and lands on the
    // cell kProjectionShift beyond it; the piece stands dragOffset beyond the finger's point.
    glm::vec3 centre{0.0f};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Block* block = blocks[i].Get();
        const Gridcell* cell = cells[i].Get();
        if (!block || !cell) return std::nullopt;
        centre += cell->transform().Position() - kProjectionShift -
                  block->transform().LocalPosition() * kCarriedScale;
    }
    // Each block asks for its own piece position, and the mean is taken. Leaving the shift aside,
    // cells at x 3 and 4 with block offsets of -0.5 and 0.5 both ask for 3.5.
    centre /= static_cast<float>(cells.size());
    const glm::vec3 finger = centre - dragOffset;
    engine::RaycastHit hit;
    // OnMouseMove takes its point from the drag plane, so the answer has to lie on that plane too;
    // the cast supplies the height that the calculation above does not.
    const engine::Ray down{{finger.x, kPlaneSearchHeight, finger.z}, kDown};
    if (!scene().physics().Raycast(down, kUnlimited, hit, planeMask)) return std::nullopt;
    return hit.point;
}

void BlockSystem::SetBalance(bool value) {
    ForEachUnit(blocks, [value](Character& unit) {
        if (auto* controller = unit.animator.Get()) controller->SetBool("Balance", value);
    });
}

void BlockSystem::ResetCellColours(bool keepTutorialGlow) const {
    const GridManager* grid = GridManager::Instance();
    if (!grid) return;
    const TutorialManager* tutorial = TutorialManager::Instance();
    const CellList none;
    // Cells in kept are passed over below. Outside the tutorial, or after an accepted drop, the
    // list is empty and each live cell returns to its original colour.
    const CellList& kept = keepTutorialGlow && InTutorial() ? tutorial->highlightedGridcell : none;
    for (const auto& ref : grid->gridcellList) {
        Gridcell* cell = ref.Get();
        if (cell && std::find(kept.begin(), kept.end(), cell) == kept.end()) cell->ChangeOriginalColor();
    }
}

void BlockSystem::SendHome() {
    // The position jumps back at once and just the size is eased. Killing the tweens stops a
    // pick-up growth that may still be running.
    transform().SetPosition(lastPosition);
    engine::Tweens::Kill(object());
    engine::Tweens::ScaleTo(transform(), kHomeScale, kScaleSeconds);
}

// ---- projection, highlighting and validation ----

bool BlockSystem::IsClaimed(const Gridcell* cell) const {
    return cell && std::find(claimed.begin(), claimed.end(), cell) != claimed.end();
}

// Finds the cell under a block by a sphere cast straight down from its shifted position, or null
// if nothing usable is hit. The result depends on claimed, so callers clear it before a pass and
// add each accepted cell before projecting the next block.
Gridcell* BlockSystem::Project(const Block& block, Projection kind) const {
    const glm::vec3 origin = block.transform().Position() + kProjectionShift;
    const bool drop = kind == Projection::Drop;
    const std::vector<engine::RaycastHit> hits = scene().physics().SphereCastAll(
        origin, drop ? kDropRadius : kHighlightRadius, kDown, kUnlimited, gridLayer);
    const engine::RaycastHit* chosen = nullptr;
    float nearest = kUnlimited;
    for (const engine::RaycastHit& hit : hits) {
        // A cell taken by an earlier block is skipped, so this block gets the nearest of the
        // others instead of sharing it.
        if (IsClaimed(hit.collider->object().GetComponent<Gridcell>())) continue;
        // The drop measures to the cell's centre and keeps the first of equals; the highlight
        // measures to the contact and keeps the last.
        const float distance = glm::distance(origin, drop ? hit.collider->transform().Position() : hit.point);
        // For hits at distances 1.0, 0.8 and 0.8 the drop chooses the second and the highlight the
        // third.
        if (drop ? distance < nearest : distance <= nearest) {
            nearest = distance;
            chosen = &hit;
        }
    }
    if (!chosen) return nullptr;
    Gridcell* cell = chosen->collider->object().GetComponent<Gridcell>();
    // A hole keeps its collider for the neighbour rays, but nothing can stand on it.
    return cell && cell->isVisible ? cell : nullptr;
}

void BlockSystem::HighlightGrids() {
    // Project skips claimed cells, so claims left from the previous move would hide the very cells
    // the piece is still over.
    claimed.clear();
    const bool tutorial = InTutorial();
    const PlacementType intent = TutorialManager::Instance()->GetCurrentPlacement();
    bool lit = true;
    for (const auto& ref : blocks) {
        const Block* block = ref.Get();
        Gridcell* cell = block ? Project(*block, Projection::Highlight) : nullptr;
        if (!cell) continue;
        if (tutorial && !CheckGridPlacementType(block, *cell, intent, 0)) {
            // One unsuitable cell keeps the whole piece unlit: claimed may still gather the
            // suitable ones, but the final loop is not reached.
            lit = false;
            continue;
        }
        claimed.push_back(cell);
    }

    const GridManager* grid = GridManager::Instance();
    const auto& targets = TutorialManager::Instance()->highlightedGridcell;
    if (!tutorial || !targets.empty()) {
        for (const auto& ref : grid->gridcellList) {
            // Cells the lesson points at are left out, so they keep their glow while the piece
            // passes over others.
            Gridcell* cell = ref.Get();
            if (cell && std::find(targets.begin(), targets.end(), cell) == targets.end())
                cell->ChangeOriginalColor();
        }
    }
    if (!lit) return;
    for (Gridcell* cell : claimed) cell->ChangeHighLightColor();
}

bool BlockSystem::ValidatePosition() {
    claimed.clear();
    const bool tutorial = InTutorial();
    const PlacementType intent = TutorialManager::Instance()->GetCurrentPlacement();
    for (const auto& ref : blocks) {
        const Block* block = ref.Get();
        if (!block) continue;
        Gridcell* cell = Project(*block, Projection::Drop);
        if (!cell) return false;
        // A cell with five units still accepts the block, and with six it refuses. A single
        // refusal rejects the whole piece, since the blocks cannot be placed separately.
        if (const Block* occupant = cell->block.Get(); occupant && SquadSize(*occupant) == kFullSquad)
            return false;
        if (tutorial && !CheckGridPlacementType(block, *cell, intent, 0)) return false;
        // Claimed once it has passed the tests, so the next block must find a cell of its own.
        claimed.push_back(cell);
    }
    return true;
}

// Tells whether the cell's occupant suits the intended move, seen from side playerID; the block
// itself is not consulted, and FindCandidate passes null for it. A cell holding units of both
// sides suits Merge as well as Attack.
bool BlockSystem::CheckGridPlacementType(const Block*, const Gridcell& projectedCell,
                                         PlacementType placenentType, int playerID) {
    const Block* occupant = projectedCell.block.Get();
    switch (placenentType) {
        case PlacementType::Empty:
            return !occupant;
        case PlacementType::Merge:
            return occupant && occupant->TeamList(playerID) > 0;
        case PlacementType::Attack:
            // Gives the other side: 0 becomes 1, and 1 becomes 0.
            return occupant && occupant->TeamList((playerID + 1) % 2) > 0;
        default:
            return true;
    }
}

// ---- placing ----

void BlockSystem::Drop() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (auto* hand = tutorial->handImage.Get()) hand->object().SetActive(false);
    // Full size before the blocks leave: a drop within the pick-up growth would keep them small.
    engine::Tweens::Kill(object());
    transform().SetLocalScale(glm::vec3(1.0f));
    // Before the blocks land: landing on empty cells passes the turn at once, and an extra move
    // hands the player a new drop there, which must not be taken back here.
    singleMove = false;
    PlaceBlocks();
    // The blocks and their units now belong to the board, so the piece lets go of them before
    // others are told of the drop.
    blocks.clear();
    tutorial->Next(TutorialManager::TutorialState::Placed);
    tutorial->PreCharacterIndexIncrement();
    UnsubscribeRelays();
    // The tray may deal its next set inside this call and is handed this very piece, so the object
    // is destroyed after it returns.
    if (OnPlaceCallback) OnPlaceCallback(*this);
    scene().Destroy(object());
}

void BlockSystem::PlaceBlocks() {
    // Starting from no claims and going through the blocks in the same order repeats the
    // projection ValidatePosition has just accepted. With its claims left in place, those cells
    // would all be skipped.
    claimed.clear();
    CellList cells;
    for (const auto& ref : blocks) {
        const Block* block = ref.Get();
        Gridcell* cell = block ? Project(*block, Projection::Drop) : nullptr;
        if (cell) claimed.push_back(cell);
        // A block without a cell still adds a null entry, because PlaceOn matches cells to blocks
        // by index.
        cells.emplace_back(cell);
    }
    PlaceOn(cells, kPlayer, kSettleSeconds);
}

void BlockSystem::PlaceOn(const CellList& cells, int side, float settleSeconds) {
    const std::shared_ptr<int> running = activeRoutine;
    // The pass holds a count of its own, so that a sequence reporting back at once cannot pass
    // the turn before the other blocks are down.
    ++*running;
    for (std::size_t i = 0; i < blocks.size() && i < cells.size(); ++i) {
        Block* block = blocks[i].Get();
        Gridcell* cell = cells[i].Get();
        if (!block || !cell) continue;
        if (Block* receiver = cell->block.Get()) {
            PourInto(*block, *receiver, side);
        } else {
            HandToEmptyCell(*block, *cell, side, settleSeconds);
        }
    }
    // Gives back the pass's own count. If all blocks land on empty cells, it falls from 1 to 0 and
    // the turn passes here. With two pours that are still running it falls from 3 to 2, and the
    // later of the two sequences passes the turn.
    Callback(*running);
}

void BlockSystem::HandToEmptyCell(Block& block, Gridcell& cell, int side, float settleSeconds) {
    RemoveBlock(block);
    // Cell and block refer to each other, and both links are set before PlaceOn goes on. If a
    // later entry names the same cell, it finds this block there and pours into it.
    cell.block = engine::Ref<Block>(block);
    block.gridcell = engine::Ref<Gridcell>(cell);
    engine::Tweens::Kill(block.object());
    if (settleSeconds > 0.0f) {
        engine::Tweens::MoveTo(block.transform(), cell.BlockPosition(), settleSeconds);
    } else {
        block.transform().SetPosition(cell.BlockPosition());
    }
    GridManager::Instance()->blockList.emplace_back(block);
    block.EnableSprite(side);
    for (const auto& unit : block.characters) {
        if (Character* c = unit.Get()) c->Land();
    }
}

void BlockSystem::PourInto(Block& dropped, Block& receiver, int side) {
    receiver.EnableSprite(side);
    for (const auto& unit : dropped.characters) {
        if (Character* c = unit.Get()) {
            // The place is worked out before the unit joins, so it is judged against the squad as
            // it stood, including units poured in just before.
            receiver.AddCharacter(*c, receiver.ArrivalPosition(*c));
            c->Land();
        }
    }
    // They live on in the receiver; the dropped block goes with the piece.
    dropped.characters.clear();
    // Counted before Merge starts: a callback arriving first would use up the pass's own count,
    // bring it to 0 and pass the turn early.
    ++*activeRoutine;
    // The lambda holds the counter and not the piece, because the sequence may end after Drop has
    // destroyed the piece.
    receiver.Merge([running = activeRoutine] { Callback(*running); });
}

void BlockSystem::Callback(int& activeRoutine) {
    // A surplus call finds the counter at 0 and is ignored, so it cannot pass the turn a second
    // time.
    if (activeRoutine <= 0) return;
    if (--activeRoutine == 0) PassTurn();
}

void BlockSystem::PassTurn() {
    TutorialManager::Instance()->Next(TutorialManager::TutorialState::Complete);
    GridManager::Instance()->ChangeChance();
}

// ---- the tutorial's target search ----

void BlockSystem::GetHighlightedCell(PlacementType type, CellList& cellL) {
    Gridcell* anchor = nullptr;
    switch (type) {
        case PlacementType::Attack:
            anchor = FindAttackCell();
            break;
        case PlacementType::Merge:
            anchor = FindMergeCell();
            break;
        case PlacementType::Empty:
            anchor = FindEmptyCell();
            break;
        default:
            anchor = FindAnyCell();
            break;
    }
    // The anchor is the cell for the first block, and the list receives the cells the blocks would
    // cover from there. Without an anchor the list is emptied, so no targets of an earlier step
    // remain.
    cellL = anchor ? OnGridPlacedGetList(*anchor, *this) : CellList{};
}

Gridcell* BlockSystem::FindCandidate(PlacementType type) {
    cellList.clear();
    for (const auto& ref : GridManager::Instance()->gridcellList) {
        Gridcell* cell = ref.Get();
        if (!cell || !CheckGridPlacementType(nullptr, *cell, type, 0)) continue;
        // For Empty, each covered cell has to be free. For the other types just the anchor has to
        // suit the type, and the remaining blocks merely need a visible cell below them.
        const bool fits =
            type == PlacementType::Empty ? OnGridEmptyPlaced(*cell, *this) : OnGridPlaced(*cell, *this);
        if (fits) cellList.push_back(ref);
    }
    // With no candidate the type is given up, and the result is some cell where the piece fits, or
    // null when it fits nowhere.
    if (cellList.empty()) return FindAnyCell();
    return cellList[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(cellList.size())))]
        .Get();
}

Gridcell* BlockSystem::FindEmptyCell() {
    return FindCandidate(PlacementType::Empty);
}

Gridcell* BlockSystem::FindMergeCell() {
    return FindCandidate(PlacementType::Merge);
}

Gridcell* BlockSystem::FindAttackCell() {
    return FindCandidate(PlacementType::Attack);
}

Gridcell* BlockSystem::FindAnyCell() {
    return AnyCellFitting(kTemplateSpread);
}

Gridcell* BlockSystem::AnyCellFitting(float spread) const {
    const CellList& board = GridManager::Instance()->gridcellList;
    std::vector<int> order(board.size());
    std::iota(order.begin(), order.end(), 0);
    // The first fitting cell of a random order is a uniform pick among the fitting ones, and the
    // search ends when none fits.
    scene().random().Shuffle(order);
    for (const int index : order) {
        Gridcell* cell = board[static_cast<std::size_t>(index)].Get();
        if (cell && FitsOn(*cell, spread)) return cell;
    }
    return nullptr;
}

bool BlockSystem::FitsOn(const Gridcell& anchor, float spread) const {
    bool any = false;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Dead blocks do not count against the fit, but a piece with no live block fits nowhere,
        // as any stays false.
        if (!blocks[b]) continue;
        if (!CellUnder(anchor, b, spread)) return false;
        any = true;
    }
    return any;
}

Gridcell* BlockSystem::CellUnder(const Gridcell& anchor, std::size_t b, float spread) const {
    const Block* first = blocks.empty() ? nullptr : blocks.front().Get();
    const Block* block = b < blocks.size() ? blocks[b].Get() : nullptr;
    if (!first || !block) return nullptr;
    // The offset is measured at the piece's present size, and spread stretches it to the board's.
    // With a spread of 2, a block 0.5 to the right of the first is looked for 1 to the right of
    // the anchor.
    const glm::vec3 offset = block->transform().Position() - first->transform().Position();
    return CellBelow(anchor.transform().Position() + spread * offset + kTemplateLift);
}

Gridcell* BlockSystem::CellBelow(glm::vec3 point) const {
    engine::RaycastHit hit;
    if (!scene().physics().Raycast(engine::Ray{point, kDown}, kTemplateReach, hit, gridLayer)) return nullptr;
    Gridcell* cell = hit.collider->object().GetComponent<Gridcell>();
    // A hole counts as no cell, as it does in Project.
    return cell && cell->isVisible ? cell : nullptr;
}

BlockSystem::CellList BlockSystem::OnGridPlacedGetList(Gridcell& cell, const BlockSystem& bs) const {
    CellList hits;
    if (bs.blocks.empty() || !bs.blocks.front()) return hits;
    for (std::size_t b = 0; b < bs.blocks.size(); ++b) {
        if (!bs.blocks[b]) continue;
        // Unlike FitsOn, this leaves misses out and goes on, so a result shorter than the number
        // of live blocks means the piece does not fit; OnGridEmptyPlaced compares the two.
        if (Gridcell* below = bs.CellUnder(cell, b, kTemplateSpread)) hits.emplace_back(below);
    }
    return hits;
}

std::size_t BlockSystem::LiveBlocks(const BlockSystem& bs) {
    return static_cast<std::size_t>(std::count_if(bs.blocks.begin(), bs.blocks.end(),
                                                  [](const engine::Ref<Block>& b) { return bool(b); }));
}

bool BlockSystem::OnGridPlaced(Gridcell& cell, const BlockSystem& bs) const {
    return bs.FitsOn(cell, kTemplateSpread);
}

bool BlockSystem::OnGridEmptyPlaced(Gridcell& cell, const BlockSystem& bs) const {
    const CellList hits = OnGridPlacedGetList(cell, bs);
    const std::size_t live = LiveBlocks(bs);
    // The first test is needed because a piece without live blocks has both counts at 0, and
    // all_of is true for an empty list.
    return live > 0 && hits.size() == live &&
           std::all_of(hits.begin(), hits.end(), [](const engine::Ref<Gridcell>& c) { return !c->block; });
}
