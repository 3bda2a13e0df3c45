/*
 * Tests the choices of the two bots on hand-made boards, without a scene or a running game. Board
 * and AddPiece fill a BoardView; ValidMoves lists the placements in it, and the bots choose among
 * such placements. Beats is tested on its own because GreedyBot's preference for an attack depends
 * on whether it can be won. The random generators have fixed seeds, so a run always repeats the
 * same draws.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "game/bot/BoardView.h"
#include "game/bot/GreedyBot.h"
#include "game/bot/RandomBot.h"

namespace {

using Unit = BoardView::Unit;

constexpr int kSoldier = 0;
constexpr int kSpearman = 1;
constexpr int kArcher = 2;  // the last of the chain: never merges

// The first value is the side: 0 is the one the bot plays for, 1 its enemy. Health and damage
// default to equal values for both, so a case spells them out only where strength matters.
Unit Mine(int type, int health = 10, int damage = 3) {
    return {0, type, health, damage};
}
Unit Theirs(int type, int health = 10, int damage = 3) {
    return {1, type, health, damage};
}

// A board of columns x rows cells, index = column * rows + row, as the content lays boards out.
BoardView Board(int columns, int rows) {
    // Rows run in the inner loop, which gives the index its order: on a 3 x 3 board, column 1 and
    // row 1 make index 4, the centre.
    BoardView view;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            BoardView::Cell cell;
            cell.position = {1.6f * static_cast<float>(c), 0.0f, 1.6f * static_cast<float>(r)};
            cell.grid = {c, r};
            view.cells.push_back(cell);
        }
    }
    // The order matters: a squad merges towards the next type in the chain, and the last type has
    // none.
    view.mergeChain = {kSoldier, kSpearman, kArcher};
    return view;
}

// Shape and units are matched by position, one unit for each block, so both lists should have the
// same length.
void AddPiece(BoardView& view, std::vector<glm::ivec2> shape, std::vector<Unit> units) {
    BoardView::Piece piece;
    piece.name = "piece";
    piece.shape = std::move(shape);
    // Each block carries a squad, here a squad of one.
    for (const Unit& unit : units) piece.units.push_back({unit});
    view.pieces.push_back(std::move(piece));
}

// The set forgets the order of the moves, but each landing keeps its cells in block order, so {1,
// 0} and {0, 1} count as different.
std::set<std::vector<int>> Landings(const std::vector<BoardView::Move>& moves) {
    std::set<std::vector<int>> landings;
    for (const auto& move : moves) landings.insert(move.cells);
    return landings;
}

struct ValidCase {
    std::string name;
    std::vector<int> holes;
    std::vector<int> fullCells;  // squads of six
    std::vector<glm::ivec2> shape;
    std::size_t expectedMoves;
    std::vector<int> neverTaken;
};

class ValidMovesTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidMovesTest, EveryBlockOverItsOwnFreeCell) {
    const ValidCase& c = GetParam();
    BoardView view = Board(3, 3);
    for (int hole : c.holes) view.cells[static_cast<std::size_t>(hole)].hole = true;
    // Six units fill a cell, so no further block may land on it.
    for (int full : c.fullCells) view.cells[static_cast<std::size_t>(full)].units.assign(6, Theirs(kSoldier));
    AddPiece(view, c.shape, std::vector<Unit>(c.shape.size(), Mine(kSoldier)));

    const std::vector<BoardView::Move> moves = view.ValidMoves();
    EXPECT_EQ(moves.size(), c.expectedMoves);
    for (const auto& move : moves) {
        ASSERT_EQ(move.cells.size(), c.shape.size());
        const std::set<int> distinct(move.cells.begin(), move.cells.end());
        // The set drops repeated cells, so a smaller size reveals two blocks that share one.
        EXPECT_EQ(distinct.size(), move.cells.size()) << "two blocks on one cell";
        for (int cell : c.neverTaken) EXPECT_EQ(distinct.count(cell), 0u) << "cell " << cell;
    }
}

// The upright domino has six anchors, two in each of three columns; a full cell 8 rules out anchor
// 7 and leaves five. Holes at 1, 4 and 7 take out the whole middle row, which an upright line of
// three must cross in any column.
INSTANTIATE_TEST_SUITE_P(
    BotBoards, ValidMovesTest,
    ::testing::Values(ValidCase{"SingleAnywhere", {}, {}, {{0, 0}}, 9, {}},
                      // A horizontal domino needs a column to its right: 2 columns x 3 rows of anchors.
                      ValidCase{"DominoStaysOnTheBoard", {}, {}, {{0, 0}, {1, 0}}, 6, {}},
                      ValidCase{"HoleIsNeverTaken", {4}, {}, {{0, 0}, {1, 0}}, 4, {4}},
                      ValidCase{"FullSquadIsNeverTaken", {}, {8}, {{0, 0}, {0, 1}}, 5, {8}},
                      ValidCase{"NothingFits", {1, 4, 7}, {}, {{0, 0}, {0, 1}, {0, 2}}, 0, {}}),
    [](const auto& info) { return info.param.name; });

TEST(ValidMovesTest, MovesCoverEveryTrayPieceInBlockOrder) {
    BoardView view = Board(2, 2);
    AddPiece(view, {{0, 0}}, {Mine(kSoldier)});
    AddPiece(view, {{0, 0}, {0, -1}}, {Mine(kSoldier), Mine(kSoldier)});
    const std::vector<BoardView::Move> moves = view.ValidMoves();
    // Four places for the single block and two for the domino. Stopping here on a mismatch keeps
    // the iterator arithmetic below within the list.
    ASSERT_EQ(moves.size(), 4u + 2u);
    // The second piece's first block is its upper one, so only the upper row can anchor it.
    EXPECT_EQ((Landings({moves.begin() + 4, moves.end()})), (std::set<std::vector<int>>{{1, 0}, {3, 2}}));
}

struct DuelCase {
    std::string name;
    std::vector<Unit> attackers;
    std::vector<Unit> defenders;
    bool wins;
};

class BeatsTest : public ::testing::TestWithParam<DuelCase> {};

TEST_P(BeatsTest, ResolvesDuelsAsTheGameDoes) {
    EXPECT_EQ(GreedyBot::Beats(GetParam().attackers, GetParam().defenders), GetParam().wins);
}

// In the case with wounds, the attacker with 12 health needs two blows for the first defender and
// takes 5 twice, so it meets the second with 2 health and falls in the next exchange. With two
// equal attackers, the first falls together with the defender and the second is left standing,
// which is a win. Squads without damage could trade blows forever, so the answer there has to be
// no win.
INSTANTIATE_TEST_SUITE_P(
    BotSquads, BeatsTest,
    ::testing::Values(DuelCase{"StrongerWins", {Mine(kSoldier, 20, 5)}, {Theirs(kSoldier, 10, 3)}, true},
                      DuelCase{"WeakerLoses", {Mine(kSoldier, 10, 3)}, {Theirs(kSoldier, 20, 5)}, false},
                      // The defender takes the first blow, but strikes back in the same exchange.
                      DuelCase{"MutualKillIsNoWin", {Mine(kSoldier, 3, 3)}, {Theirs(kSoldier, 3, 3)}, false},
                      DuelCase{"NumbersWin", {Mine(kSoldier), Mine(kSoldier)}, {Theirs(kSoldier)}, true},
                      DuelCase{"SurvivorsKeepTheirWounds",
                               {Mine(kSoldier, 12, 5)},
                               {Theirs(kSoldier, 10, 5), Theirs(kSoldier, 10, 5)},
                               false},
                      DuelCase{
                          "HarmlessSquadsNeverWin", {Mine(kSoldier, 5, 0)}, {Theirs(kSoldier, 5, 0)}, false}),
    [](const auto& info) { return info.param.name; });

struct GreedyCase {
    std::string name;
    std::vector<std::pair<int, std::vector<Unit>>> squads;  // cell index, its squad
    Unit arriving;
    // More than one landing means the places rank equally and the bot may take any of them.
    std::set<std::vector<int>> expected;
};

class GreedyBotTest : public ::testing::TestWithParam<GreedyCase> {};

TEST_P(GreedyBotTest, PrefersMergeThenWinnableAttackThenEmpty) {
    const GreedyCase& c = GetParam();
    BoardView view = Board(2, 2);
    for (const auto& [cell, squad] : c.squads) view.cells[static_cast<std::size_t>(cell)].units = squad;
    AddPiece(view, {{0, 0}}, {c.arriving});
    engine::Random random(7);
    // Ties are broken at random, so one draw could hit an allowed cell by luck; twenty make a
    // wrong candidate likely to show.
    for (int draw = 0; draw < 20; ++draw) {
        const auto move = GreedyBot().Choose(view, random);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(c.expected.count(move->cells), 1u) << "chose cell " << move->cells[0];
    }
}

// Against 5 health and 1 damage the arriving unit wins in one exchange. Against 50 health and 9
// damage its 20 health lasts three blows, far short of the ten it needs. In the last case cell 0
// is full and cell 1 holds another type, so the two empty cells remain.
INSTANTIATE_TEST_SUITE_P(
    BotBoards, GreedyBotTest,
    ::testing::Values(
        GreedyCase{"MergeBeatsEverything",
                   {{0, {Theirs(kSoldier, 1, 1)}}, {1, {Mine(kSoldier)}}, {2, {Mine(kSpearman)}}},
                   Mine(kSoldier),
                   {{1}}},
        GreedyCase{"WinnableAttackBeatsEmpty",
                   {{0, {Theirs(kSoldier, 5, 1)}}, {1, {Theirs(kSoldier, 50, 9)}}},
                   Mine(kSoldier, 20, 5),
                   {{0}}},
        GreedyCase{"EmptyBeatsLosingAttackAndUnequalSquad",
                   {{0, {Theirs(kSoldier, 50, 9)}}, {1, {Mine(kSpearman)}}, {2, {Mine(kSpearman)}}},
                   Mine(kSoldier),
                   {{3}}},
        GreedyCase{"LastTypeNeverMerges",
                   {{0, {Mine(kArcher)}}, {1, {Mine(kArcher)}}, {2, {Mine(kArcher)}}},
                   Mine(kArcher),
                   {{3}}},
        GreedyCase{"FullSquadIsLeftAlone",
                   {{0, std::vector<Unit>(6, Mine(kSoldier))}, {1, {Mine(kSpearman)}}},
                   Mine(kSoldier),
                   {{2}, {3}}}),
    [](const auto& info) { return info.param.name; });

TEST(GreedyBotTest, NoPieceOrNoPlaceMeansNoMove) {
    engine::Random random(1);
    // This board has cells but no piece was added, so there is nothing to place.
    BoardView empty = Board(2, 2);
    EXPECT_FALSE(GreedyBot().Choose(empty, random).has_value());
    // A single cell cannot hold two blocks, so the piece exists but has no valid move.
    BoardView blocked = Board(1, 1);
    AddPiece(blocked, {{0, 0}, {1, 0}}, {Mine(kSoldier), Mine(kSoldier)});
    EXPECT_FALSE(GreedyBot().Choose(blocked, random).has_value());
    EXPECT_FALSE(RandomBot().Choose(blocked, random).has_value());
}

TEST(RandomBotTest, SpreadsOverValidPlacesOnly) {
    BoardView view = Board(3, 3);
    // The hole at the centre spoils both upright placements in the middle column and leaves two in
    // each outer one, four in all.
    view.cells[4].hole = true;
    AddPiece(view, {{0, 0}, {0, 1}}, {Mine(kSoldier), Mine(kSoldier)});
    const std::set<std::vector<int>> valid = Landings(view.ValidMoves());
    engine::Random random(3);
    std::set<std::vector<int>> seen;
    for (int draw = 0; draw < 200; ++draw) {
        const auto move = RandomBot().Choose(view, random);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(valid.count(move->cells), 1u);
        seen.insert(move->cells);
    }
    // Equality checks both directions: nothing outside the valid places was chosen, and none of
    // them was left out.
    EXPECT_EQ(seen, valid) << "every valid place comes up in 200 draws of 4";
}

}  // namespace
