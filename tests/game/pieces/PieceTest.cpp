/*
 * Checks pieces on their way from the tray to the board: refilling, growing and hiding of sets,
 * dragging, the highlight preview, the hand-over of blocks on a drop and the search for a target
 * cell. Most tests are tables of cases; each builds its own PieceGame, sets up the turn or the
 * board, acts, and then reads slots, lit cells and blocks. BlockSystem::singleMove is static and
 * so shared by the pieces, which is why tests that depend on a certain value set it just before
 * acting. Cells are given as board indices, where adding 3 moves one column along x.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "game/ai/AI.h"
#include "game/level/TurnEvents.h"
#include "game/pieces/Block.h"
#include "game/units/Character.h"
#include "tests/game/pieces/PieceGame.h"

namespace {

// Slack for scales and heights; a piece that is back home, or never left, is compared with its
// position exactly.
constexpr float kTolerance = 1e-3f;

// Goes block by block, so the units come in block order; a piece that is still growing has no
// blocks yet and gives an empty list.
std::vector<Character*> UnitsOf(const BlockSystem& piece) {
    std::vector<Character*> units;
    for (const auto& block : piece.blocks) {
        for (const auto& unit : block->characters) units.push_back(unit.Get());
    }
    return units;
}

// all_of is true for an empty list, so a piece without units is ruled out first, or it would count
// as swaying. A single unit not in balance makes the result false.
bool Swaying(const BlockSystem& piece) {
    const auto units = UnitsOf(piece);
    return !units.empty() && std::all_of(units.begin(), units.end(),
                                         [](Character* c) { return c->animator->GetBool("Balance"); });
}

// ---- the tray ----

struct RefillCase {
    const char* name;
    int drops;  // tray pieces placed, one per turn
    bool refilled;
};

class TrayRefillTest : public ::testing::TestWithParam<RefillCase> {};

TEST_P(TrayRefillTest, ANewSetComesOnlyOnceEverySlotIsUsed) {
    const RefillCase& c = GetParam();
    PieceGame g;
    // Kept to compare identity: an unused slot must still hold the very same piece, not just one
    // like it. Pieces already dropped are not read through these pointers again.
    const std::vector<BlockSystem*> first{g.Slot(0), g.Slot(1), g.Slot(2)};
    // One free cell per drop, none repeated and none the hole at 4, so each piece is dropped on a
    // cell no earlier drop has taken.
    const int targets[] = {0, 2, 8};
    for (int i = 0; i < c.drops; ++i) {
        // A drop uses up the player's move and passes the turn, so both are put back by hand
        // before each carry. Without that the second piece would not follow the finger.
        g.grid().currentChance = GameChance::Player;
        BlockSystem::singleMove = true;
        g.Carry(*first[static_cast<std::size_t>(i)],
                g.FingerFor(*first[static_cast<std::size_t>(i)], 0, g.Cell(targets[i])));
    }
    // Lets a refilled set reach its tray scale before it is measured; the growth cases below
    // expect that after 0.25 seconds.
    g.game.RunFor(0.3f);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        // Slots are used from the left: with two drops, slots 0 and 1 are used and slot 2 must
        // keep its piece.
        const bool used = static_cast<int>(slot) < c.drops;
        SCOPED_TRACE(slot);
        if (!used) {
            EXPECT_EQ(g.Slot(slot), first[slot]);
        } else if (c.refilled) {
            ASSERT_NE(g.Slot(slot), nullptr);
            EXPECT_NEAR(g.Slot(slot)->transform().LocalScale().x, 0.6f, kTolerance);
        } else {
            // While another slot still holds a piece, a used slot stays empty instead of being
            // filled singly.
            EXPECT_EQ(g.Slot(slot), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayRefillTest,
                         ::testing::Values(RefillCase{"one_of_three", 1, false},
                                           RefillCase{"two_of_three", 2, false},
                                           RefillCase{"all_three", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GrowthCase {
    const char* name;
    float seconds;  // after the refill
    bool grown;     // scale 0.6, one unit per block, named, takes the finger
};

class TrayGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(TrayGrowthTest, APieceTakesItsUnitsAndTheFingerOnlyOnceGrown) {
    const GrowthCase& c = GetParam();
    PieceGame g({"domino_h"});
    // The set dealt by the constructor has already had time to grow, so a new one is called in
    // here and its age counts from this point.
    g.EmptyTray();
    g.game.RunFor(c.seconds);
    BlockSystem& piece = *g.Slot(1);
    const float scale = piece.transform().LocalScale().x;
    if (c.grown) {
        EXPECT_NEAR(scale, 0.6f, kTolerance);
        // A wrong count ends the test here, since the next lines index both blocks.
        ASSERT_EQ(piece.blocks.size(), 2u);
        EXPECT_EQ(piece.blocks[0]->object().Name(), "Block1");
        EXPECT_EQ(piece.blocks[1]->object().Name(), "Block2");
        EXPECT_EQ(UnitsOf(piece).size(), 2u);
    } else {
        EXPECT_LT(scale, 0.6f - kTolerance);
        EXPECT_TRUE(piece.blocks.empty());
    }
    // The press is aimed through the object's first child because `blocks` is still empty while
    // the piece grows, and the ungrown cases have to be pressed as well.
    g.Press(g.ScreenOf(piece.object().Child(0).transform().Position()));
    EXPECT_EQ(piece.shouldMove, c.grown);
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayGrowthTest,
                         ::testing::Values(GrowthCase{"just_cloned", 0.0f, false},
                                           GrowthCase{"growing", 0.12f, false},
                                           GrowthCase{"grown", 0.25f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HiddenCase {
    const char* name;
    int movesLeft;  // when the tray refills, after the player's drop
    bool shown;
};

class TrayHiddenTest : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(TrayHiddenTest, ASetOfferedAtOneMoveLeftIsHidden) {
    const HiddenCase& c = GetParam();
    PieceGame g;
    // The counter, the turn and the used-up move are set before the tray is emptied, so the new
    // set is offered in the state that follows a player's drop.
    g.grid().SetCurrentLevelMoves(c.movesLeft);
    g.grid().currentChance = GameChance::AI;
    BlockSystem::singleMove = false;
    g.EmptyTray();
    g.game.RunFor(0.3f);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        // Hidden pieces still fill their slots, so a null slot is a failure in the hidden cases
        // too and must stop the test before it is dereferenced.
        ASSERT_NE(g.Slot(slot), nullptr);
        EXPECT_EQ(g.Slot(slot)->object().ActiveSelf(), c.shown) << slot;
        EXPECT_EQ(g.Slot(slot)->blocks.size(), 1u) << "hidden pieces are still set up";
    }
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayHiddenTest,
                         ::testing::Values(HiddenCase{"three_left", 3, true}, HiddenCase{"two_left", 2, true},
                                           HiddenCase{"one_left", 1, false},
                                           HiddenCase{"none_left", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// When the opponent opened, the player's drop can pass the turn (and the counter to 1) before the
// tray refills, and the player still has a turn to come.
TEST(TrayHidden, HiddenPiecesShowWhenAPlayerTurnStillComes) {
    PieceGame g;
    // The same state as the "one_left" case above, so the set starts out hidden.
    g.grid().SetCurrentLevelMoves(1);
    g.grid().currentChance = GameChance::AI;
    BlockSystem::singleMove = false;
    g.EmptyTray();
    g.game.RunFor(0.3f);
    // Confirms that the set is hidden first; otherwise the last check would also pass for pieces
    // that had been visible all along.
    ASSERT_FALSE(g.Slot(0)->object().ActiveSelf());
    g.grid().currentChance = GameChance::Player;
    BlockSystem::singleMove = true;
    // One frame with the turn and the move given back has to be enough, although the counter still
    // stands at 1.
    g.game.Tick();
    EXPECT_TRUE(g.Slot(0)->object().ActiveSelf());
}

// ---- dragging ----

struct DragCase {
    const char* name;
    GameChance turn;
    bool singleMove;
    bool carried;
    bool waitNotice;
};

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, APieceFollowsTheFingerOnlyOnThePlayersTurnWithAMoveLeft) {
    const DragCase& c = GetParam();
    PieceGame g;
    BlockSystem& piece = *g.Slot(1);
    // Read before the press, so that a piece which may not be carried can be shown not to have
    // moved at all.
    const glm::vec3 home = piece.transform().Position();
    g.grid().currentChance = c.turn;
    BlockSystem::singleMove = c.singleMove;
    int notices = 0;
    // The handler holds a reference to the local counter, so it has to be unsubscribed before the
    // test returns. Only non-fatal checks stand in between, so a failed one does not skip that
    // step.
    TurnEvents::WaitInfoRequested.Subscribe(piece, [&notices] { ++notices; });

    g.Press(g.ScreenOf(piece.blocks.front()->transform().Position()));
    g.DragTo(g.FingerFor(piece, 0, g.Cell(2)));
    // The finger stays down here: the checks below are about a piece in the hand, which needs this
    // time to grow from 0.6 to full size.
    g.game.RunFor(0.3f);

    EXPECT_EQ(piece.shouldMove, c.carried);
    EXPECT_EQ(Swaying(piece), c.carried);
    // Compared as some or none, so it does not matter how many notices a held finger brings.
    EXPECT_EQ(notices > 0, c.waitNotice);
    TurnEvents::WaitInfoRequested.UnsubscribeAll(piece);
    if (c.carried) {
        EXPECT_NEAR(piece.transform().LocalScale().x, 1.0f, kTolerance);
        EXPECT_NEAR(piece.transform().Position().y, piece.yOffset, kTolerance);
        // The finger was aimed to put block 0 over cell 2, and the default piece has just that one
        // block, so one cell lights up.
        EXPECT_EQ(g.LitCells(), std::vector<int>{2});
    } else {
        EXPECT_EQ(piece.transform().Position(), home);
        EXPECT_NEAR(piece.transform().LocalScale().x, 0.6f, kTolerance);
        EXPECT_TRUE(g.LitCells().empty());
    }
}

// Both conditions are needed: the player's turn without a move left and the opponent's turn with
// one both leave the piece in the tray. Only the opponent's turn asks for the wait notice; the
// final battle stays silent.
INSTANTIATE_TEST_SUITE_P(Drag, DragTest,
                         ::testing::Values(DragCase{"players_turn", GameChance::Player, true, true, false},
                                           DragCase{"piece_already_dropped", GameChance::Player, false, false,
                                                    false},
                                           DragCase{"opponents_turn", GameChance::AI, true, false, true},
                                           DragCase{"final_battle", GameChance::None, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NeighbourCase {
    const char* name;
    float along;  // where the press is on the way from slot 0's block to slot 1's, on the screen
    std::size_t taken;
};

class NeighbourGripTest : public ::testing::TestWithParam<NeighbourCase> {};

// Between two tray pieces, whose grab areas meet, a press goes to the piece nearer to it.
TEST_P(NeighbourGripTest, APressBetweenTwoTrayPiecesTakesTheNearerOne) {
    const NeighbourCase& c = GetParam();
    PieceGame g;
    const glm::vec2 left = g.ScreenOf(g.Slot(0)->blocks.front()->transform().Position());
    const glm::vec2 right = g.ScreenOf(g.Slot(1)->blocks.front()->transform().Position());
    // mix runs from the left point to the right one, so 0.4 is 40% of the way and nearer to slot
    // 0, while 0.6 is nearer to slot 1.
    g.Press(glm::mix(left, right, c.along));
    // Both slots are checked, so a press that picks up the two pieces together fails as well as
    // one that picks the wrong piece.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(g.Slot(i)->shouldMove, i == c.taken) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Drag, NeighbourGripTest,
                         ::testing::Values(NeighbourCase{"near_the_left", 0.4f, 0},
                                           NeighbourCase{"near_the_right", 0.6f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HomeCase {
    const char* name;
    bool singleMove;  // false: pressed after this turn's drop, so never picked up
};

class SendHomeTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(SendHomeTest, ATapInTheTrayEndsBackHomeAtSevenTenths) {
    PieceGame g;
    BlockSystem& piece = *g.Slot(0);
    // lastPosition is where a piece returns to; it is copied before the press so that a change to
    // it during the tap would show.
    const glm::vec3 home = piece.lastPosition;
    BlockSystem::singleMove = GetParam().singleMove;
    g.Press(g.ScreenOf(piece.blocks.front()->transform().Position()));
    // Holds the finger still for three frames, so the release happens over the tray and not over a
    // cell.
    g.game.Tick(3);
    g.Release();
    g.game.RunFor(0.3f);
    EXPECT_EQ(piece.transform().Position(), home);
    // A piece sent home settles at 0.7, not at the 0.6 of a freshly dealt one, and this holds even
    // when it was never picked up.
    EXPECT_NEAR(piece.transform().LocalScale().x, 0.7f, kTolerance);
    EXPECT_FALSE(piece.shouldMove);
    EXPECT_FALSE(Swaying(piece));
    // Going home is not a drop: the turn stays with the player and the slot keeps its piece.
    EXPECT_EQ(g.grid().currentChance, GameChance::Player);
    EXPECT_EQ(g.Slot(0), &piece);
}

INSTANTIATE_TEST_SUITE_P(Drag, SendHomeTest,
                         ::testing::Values(HomeCase{"tap", true}, HomeCase{"never_picked_up", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LostInputCase {
    const char* name;
    GameChance turnAtRelease;
};

class ReleaseWithoutInputTest : public ::testing::TestWithParam<LostInputCase> {};

// The turn taken away under the finger (the level ending) must not leave the piece hanging.
TEST_P(ReleaseWithoutInputTest, ACarriedPieceReleasedOutOfTurnGoesHome) {
    PieceGame g;
    BlockSystem& piece = *g.Slot(0);
    g.Press(g.ScreenOf(piece.blocks.front()->transform().Position()));
    g.DragTo(g.FingerFor(piece, 0, g.Cell(0)));
    // Makes sure that the piece hangs over a cell it could be dropped on, so that its return is
    // down to the lost turn and not to a bad target.
    ASSERT_EQ(g.LitCells(), std::vector<int>{0});
    // Changed between the last drag frame and the release, so the piece is already in the hand
    // when the turn goes.
    g.grid().currentChance = GetParam().turnAtRelease;
    g.Release();
    g.game.RunFor(0.3f);
    EXPECT_EQ(piece.transform().Position(), piece.lastPosition);
    EXPECT_NEAR(piece.transform().LocalScale().x, 0.7f, kTolerance);
    EXPECT_FALSE(Swaying(piece));
    EXPECT_TRUE(g.LitCells().empty());
    // The cell was lit a moment ago, yet no block may have been handed to it.
    EXPECT_EQ(g.Cell(0).block.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Drag, ReleaseWithoutInputTest,
                         ::testing::Values(LostInputCase{"opponents_turn", GameChance::AI},
                                           LostInputCase{"final_battle", GameChance::None}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- highlighting and validation ----

struct Occupant {
    int cell;
    int side;
    int units;
};

struct ProjectionCase {
    const char* name;
    const char* shape;
    // Set directly instead of waiting for growth. At 0.1 the two blocks of a domino stand so close
    // together that both project onto the same cell.
    float scale;
    int anchor;  // the cell under the first block
    std::vector<Occupant> occupants;
    std::vector<int> lit;
    bool valid;
};

class ProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTest, HighlightPreviewsWhatValidationDecides) {
    const ProjectionCase& c = GetParam();
    PieceGame g({c.shape});
    for (const Occupant& o : c.occupants) g.Occupy(o.cell, o.side, o.units);
    BlockSystem& piece = *g.Slot(0);
    // The scale has to be set before the position, because PoseOver multiplies the block's offset
    // by the scale the piece has at that moment.
    piece.transform().SetLocalScale(glm::vec3(c.scale));
    piece.transform().SetPosition(PieceGame::PoseOver(piece, 0, g.Cell(c.anchor)));

    // Preview and validation are asked about the same pose, but they may differ: a domino at cell
    // 6 has its second block past the last column, so 6 is lit while the drop as a whole is
    // refused.
    piece.HighlightGrids();
    EXPECT_EQ(g.LitCells(), c.lit);
    EXPECT_EQ(piece.ValidatePosition(), c.valid);
}

// Among the occupied targets only the squad of exactly six refuses the piece; five and seven units
// both accept it, as does an opponent's block. The refused cell is still lit, so a highlight alone
// does not promise a valid drop.
INSTANTIATE_TEST_SUITE_P(
    Placement, ProjectionTest,
    ::testing::Values(ProjectionCase{"two_empty_cells", "domino_h", 1.0f, 0, {}, {0, 3}, true},
                      ProjectionCase{"one_block_off_the_board", "domino_h", 1.0f, 6, {}, {6}, false},
                      ProjectionCase{"one_block_over_the_hole", "domino_h", 1.0f, 1, {}, {1}, false},
                      ProjectionCase{"two_blocks_on_one_cell", "domino_h", 0.1f, 0, {}, {0}, false},
                      ProjectionCase{"onto_a_full_block", "single", 1.0f, 2, {{2, 1, 6}}, {2}, false},
                      ProjectionCase{"onto_five_units", "single", 1.0f, 2, {{2, 0, 5}}, {2}, true},
                      ProjectionCase{"onto_seven_units", "single", 1.0f, 2, {{2, 1, 7}}, {2}, true},
                      ProjectionCase{"onto_an_opponent_block", "single", 1.0f, 2, {{2, 1, 1}}, {2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- handing blocks to the board ----

struct DropCase {
    const char* name;
    const char* shape;
    int anchor;
    std::vector<Occupant> occupants;
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, BlocksTakeEmptyCellsOrPourIntoSquadsAndTheTurnPassesOnce) {
    const DropCase& c = GetParam();
    PieceGame g({c.shape});
    std::vector<Block*> occupied;
    // Occupants are placed before the drop and remembered by address, which later tells a cell
    // that had a receiver from one that was empty.
    for (const Occupant& o : c.occupants) occupied.push_back(&g.Occupy(o.cell, o.side, o.units));
    BlockSystem& piece = *g.Slot(0);
    // Copied before the carry, because the piece leaves the tray and is destroyed after a valid
    // drop, so its own list can't be read afterwards.
    const std::vector<engine::Ref<Block>> blocks = piece.blocks;
    std::vector<Character*> dropped;
    // Tray blocks hold one unit each, so the front one stands for the whole block, and dropped[b]
    // belongs to blocks[b].
    for (const auto& block : blocks) dropped.push_back(block->characters.front().Get());
    const int movesBefore = g.grid().CurrentLevelMoves();

    g.Carry(piece, g.FingerFor(piece, 0, g.Cell(c.anchor)));
    EXPECT_FALSE(BlockSystem::singleMove);
    // The other two slots still hold their pieces, so no refill comes and the used slot stays
    // empty.
    EXPECT_EQ(g.Slot(0), nullptr);

    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // Each further block lies one column along x, which is three cells on: a domino anchored
        // at 2 covers cells 2 and 5.
        const Gridcell& cell = g.Cell(c.anchor + 3 * static_cast<int>(b));
        // Looks for an occupant standing on this cell; finding none means that the cell was empty
        // before the drop.
        const auto receiver = std::find_if(occupied.begin(), occupied.end(),
                                           [&cell](Block* o) { return o->gridcell.Get() == &cell; });
        SCOPED_TRACE(b);
        if (receiver == occupied.end()) {
            // On an empty cell the block itself moves in: the cell refers to it, it hangs under
            // the board's block parent and it is entered in the board's block list.
            EXPECT_EQ(cell.block.Get(), blocks[b].Get());
            EXPECT_EQ(blocks[b]->transform().Parent(), &g.grid().blockParent->transform());
            EXPECT_NE(std::find(g.grid().blockList.begin(), g.grid().blockList.end(), blocks[b]),
                      g.grid().blockList.end());
            EXPECT_EQ(blocks[b]->sprite->color, blocks[b]->spriteColor[0]);
        } else {
            // On an occupied cell the block already there stays and only the unit changes squads,
            // whichever side the receiver belonged to.
            EXPECT_EQ(cell.block.Get(), *receiver);
            const auto& squad = (*receiver)->characters;
            EXPECT_NE(std::find(squad.begin(), squad.end(), dropped[b]), squad.end())
                << "the unit joined the squad";
            EXPECT_EQ((*receiver)->sprite->color, (*receiver)->spriteColor[0]) << "the player's tint at once";
        }
    }
    // The opponent has no pieces and hands the turn straight back: a second pass would show as a
    // second opponent turn and a second move spent.
    g.game.RunFor(8.0f);
    EXPECT_EQ(g.grid().currentChance, GameChance::Player);
    EXPECT_EQ(AI::Instance()->lastTurn.number, 1);
    // A domino spends one move, not one per block, and the opponent's empty turn is part of the
    // same round.
    EXPECT_EQ(g.grid().CurrentLevelMoves(), movesBefore - 1);
}

// The third case takes both ways in one drop: block 0 settles on empty cell 0 while block 1 pours
// into the opponent's block on cell 3. In the last case no block settles, and the turn must still
// pass once.
INSTANTIATE_TEST_SUITE_P(
    Placement, DropTest,
    ::testing::Values(DropCase{"single_onto_empty", "single", 0, {}},
                      DropCase{"single_onto_opponent", "single", 2, {{2, 1, 1}}},
                      DropCase{"domino_empty_and_occupied", "domino_h", 0, {{3, 1, 1}}},
                      DropCase{"domino_onto_two_squads", "domino_h", 2, {{2, 1, 1}, {5, 0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Drop, TheDroppedPieceIsGoneAndItsEmptiedBlocksWithIt) {
    PieceGame g({"domino_h"});
    Block& receiver = g.Occupy(3, 1, 1);
    BlockSystem& piece = *g.Slot(0);
    // These references read as null once their object is destroyed, so they can be checked after
    // the drop, where a plain pointer would dangle.
    const engine::Ref<BlockSystem> dropped(piece);
    // Anchored at 0, the domino has its second block over the receiver on cell 3, so that block
    // gives its unit away and goes. The first block lands on empty cell 0 and has to outlive the
    // piece it came from.
    const engine::Ref<Block> poured = piece.blocks[1];
    const engine::Ref<Block> landed = piece.blocks[0];
    g.Carry(piece, g.FingerFor(piece, 0, g.Cell(0)));
    g.game.Tick();
    EXPECT_EQ(dropped.Get(), nullptr);
    EXPECT_EQ(poured.Get(), nullptr);
    EXPECT_NE(landed.Get(), nullptr);
    EXPECT_GE(receiver.characters.size(), 1u);
}

// ---- the tutorial's target search ----

struct TargetCase {
    const char* name;
    const char* shape;
    std::vector<Occupant> occupants;
    PlacementType type;
    std::vector<std::vector<int>> accepted;  // the cell lists it may return; none: no target
};

class TargetSearchTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetSearchTest, TheSearchFindsACellSuitingTheIntentOrEndsWithNone) {
    const TargetCase& c = GetParam();
    PieceGame g({c.shape});
    for (const Occupant& o : c.occupants) g.Occupy(o.cell, o.side, o.units);
    BlockSystem& piece = *g.Slot(0);
    // The piece is never picked up here and would still stand at its tray scale of 0.6, so it is
    // brought to full size by hand.
    piece.transform().SetLocalScale(glm::vec3(1.0f));
    BlockSystem::CellList cells;
    piece.GetHighlightedCell(c.type, cells);
    std::vector<int> found;
    // A cell's place among its siblings serves as its board index, which makes the result
    // comparable with the lists in the cases.
    for (const auto& cell : cells)
        found.push_back(static_cast<int>(cell->object().transform().SiblingIndex()));
    // An empty `accepted` means that the search has to come back with no cells at all, rather than
    // with part of a fit.
    if (c.accepted.empty()) {
        EXPECT_TRUE(found.empty());
    } else {
        // Whole lists are compared, so the cells must also come in block order; where two rows are
        // listed, either one passes.
        EXPECT_NE(std::find(c.accepted.begin(), c.accepted.end(), found), c.accepted.end())
            << ::testing::PrintToString(found);
    }
}

// Three cells along x fit only as 0, 3, 6 or 2, 5, 8, since 1, 4, 7 crosses the hole. With 0 and 8
// occupied neither row is empty, yet one of them must still be returned. Four in a line exceed the
// three columns, so even Any finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, TargetSearchTest,
    ::testing::Values(
        TargetCase{"attack_the_opponent", "single", {{2, 1, 1}}, PlacementType::Attack, {{2}}},
        TargetCase{"merge_with_the_player", "single", {{5, 0, 1}, {2, 1, 1}}, PlacementType::Merge, {{5}}},
        TargetCase{"empty_row", "line3_h", {}, PlacementType::Empty, {{0, 3, 6}, {2, 5, 8}}},
        TargetCase{"no_empty_row_falls_back",
                   "line3_h",
                   {{0, 1, 1}, {8, 0, 1}},
                   PlacementType::Empty,
                   {{0, 3, 6}, {2, 5, 8}}},
        TargetCase{"nothing_fits", "line4_h", {}, PlacementType::Any, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
