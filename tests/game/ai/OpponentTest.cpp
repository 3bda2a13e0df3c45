/*
 * Plays the computer opponent's turns on a small 3 x 3 board and checks what it chooses, how it
 * drops its piece and how it gives the turn back. The fixture starts a level, empties the board
 * and then drives the AI through Play and RunUntilDropped, which watch the record in lastTurn.
 * Squads are laid out by cell and side, where side 0 is the player and side 1 the opponent. The
 * odds written into the level pick the intent, so a test can force one. A turn stays with the
 * opponent while the counter behind activeRoutine is above zero, and the tests on passing,
 * skipping and ending a level all come back to that counter.
 */
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "game/ai/AI.h"
#include "game/level/Gridcell.h"
#include "game/level/LevelObject.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSystem.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/Character.h"
#include "tests/game/level/MiniGame.h"

namespace {

using Odds = LevelSO::AIPlacementProbability;

// On the mini board (3 x 3, index = column * 3 + row, a hole at 4) a domino reaches one column
// further, so it fits only when anchored on these cells.
const std::set<int> kDominoAnchors{0, 2, 3, 5};
// The bounds are inclusive upper limits tested in the order Empty, Merge, Attack against a number
// from 0 to 100. A bound of 100 catches each number that reaches it, and -1 catches none, so each
// of these forces one intent.
constexpr Odds kAlwaysEmpty{100, 100, 100};
constexpr Odds kAlwaysMerge{-1, 100, 100};
constexpr Odds kAlwaysAttack{-1, -1, 100};

void AddPieces(GameContent& content) {
    // Replaces the pieces of the mini game. The domino spans two columns, and "line4" needs four,
    // one more than the board has.
    content.pieces = {
        {"single", {{0, 0}}}, {"domino", {{0, 0}, {1, 0}}}, {"line4", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}};
    for (auto& level : content.levels) level->AiSpawnableBlocks = {&content.TemplateNamed("piece:single")};
}

// Cases print by name.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest prints a parameter through this overload. The constraint limits it to types with a
// name member, so one function serves the case structs of this file.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A started level of the mini game with an empty board, on the player's turn, whatever side opened.
class OpponentTest : public ::testing::Test {
protected:
    OpponentTest() : game(1, AddPieces) {
        // The order matters: the level must have started before its moves can be set, and the
        // board is cleared last so that blocks from an opening turn are gone too.
        game.RunFor(0.5f);
        game.StartLevel(1);
        game.RunFor(5.0f);                // an opening opponent turn is over
        grid().SetCurrentLevelMoves(50);  // turns enough for any test
        ClearBoard();
    }

    GridManager& grid() { return game.grid(); }
    AI& ai() { return *AI::Instance(); }
    Gridcell& Cell(int index) { return *grid().gridcellList[static_cast<std::size_t>(index)]; }

    // A block is known in three places: as a scene object, in blockList and in its cell. All three
    // are cleared together, or a later search could count a cell as taken by a block that no
    // longer exists. Entries whose block is already gone are skipped.
    void ClearBoard() {
        for (auto& block : grid().blockList) {
            if (block) game.scene.Destroy(block->object());
        }
        grid().blockList.clear();
        for (auto& cell : grid().gridcellList) cell->block.Reset();
        game.Tick();
    }

    // Side 0 places a player squad, side 1 one of the opponent's.
    void Put(int cell, int side) { Cell(cell).SpawnBlock(side); }

    // The level's odds and the blocks (cell, side) on the board.
    void Arrange(Odds odds, const std::vector<std::pair<int, int>>& blocks) {
        SetOdds(odds);
        for (const auto& [cell, side] : blocks) Put(cell, side);
    }

    // currentLevel points to a const level, hence the cast. The odds go into the level itself and
    // stay until the next call.
    void SetOdds(Odds odds) { const_cast<LevelSO*>(grid().currentLevel)->aiPlacementProbability = odds; }

    // Hands the turn to the opponent with this piece, as the match flow does.
    void Play(const std::string& piece) {
        // Init gives the AI a single template, so the piece is certain. The turn is then set
        // directly instead of through ChangeChance, which means that just one turn change, the one
        // back to the player, happens in such a test.
        ai().Init({&game.content.TemplateNamed("piece:" + piece)});
        grid().currentChance = GameChance::AI;
        ai().Play();
    }

    // Runs until the opponent's blocks are down (or its turn was skipped); false if that never happens.
    bool RunUntilDropped() {
        // Looks before it ticks, so a turn that is already decided costs no frame and the caller
        // sees the state of the very frame of the drop.
        for (int frame = 0; frame < 1200; ++frame) {
            // A skipped turn also ends the wait, so a caller that needs a block must still look at
            // the cells.
            if (!ai().lastTurn.cells.empty() || ai().lastTurn.skipped) return true;
            game.Tick();
        }
        return false;
    }

    // The first recorded cell is the one under the piece's anchor. -1 means that nothing was
    // dropped and is not a cell index.
    int AnchorOfLastTurn() { return ai().lastTurn.cells.empty() ? -1 : ai().lastTurn.cells.front(); }

    MiniGame game;
};

// ---- intent odds ----

// Seeds whose first draw in [0, 101) is each number 0..100, so that every number is drawn once.
const std::array<std::uint64_t, 101>& SeedPerNumber() {
    // Built once and shared by the cases that follow. Seeds are tried from 1 upwards and the first
    // one to produce a number is kept, until none of the 101 numbers is missing.
    static const std::array<std::uint64_t, 101> seeds = [] {
        std::array<std::uint64_t, 101> found{};
        std::array<bool, 101> have{};
        int left = 101;
        for (std::uint64_t seed = 1; left > 0; ++seed) {
            const int n = engine::Random(seed).Range(0, 101);
            if (!have[static_cast<std::size_t>(n)]) {
                have[static_cast<std::size_t>(n)] = true;
                found[static_cast<std::size_t>(n)] = seed;
                --left;
            }
        }
        return found;
    }();
    return seeds;
}

// The expected counts add up to 101, one per number. Their positions follow the values of
// PlacementType, since the test counts with the intent as index.
struct OddsCase {
    const char* name;
    Odds levelOdds;
    int loseCount;
    std::array<int, 3> expected;  // how many of the 101 numbers give Empty, Merge, Attack
};

class IntentOddsTest : public OpponentTest, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(IntentOddsTest, EveryNumberMapsToTheIntentOfTheOddsInForce) {
    const OddsCase& c = GetParam();
    SetOdds(c.levelOdds);
    grid().loseCount = c.loseCount;
    // One player squad and one opponent squad, so that both Attack and Merge have something to aim
    // at.
    Put(0, 0);
    Put(2, 1);
    Play("single");
    std::array<int, 3> counts{};
    for (const std::uint64_t seed : SeedPerNumber()) {
        // Seeding right before the call makes the intent's draw the first one. No frame runs
        // between the calls, so the board and the piece stay the same for each number.
        game.scene.random().Seed(seed);
        ai().GetPlacingCell();
        ++counts[static_cast<std::size_t>(ai().lastTurn.intent)];
    }
    EXPECT_EQ(counts, c.expected);
}

// With bounds {30, 55, 100} the numbers 0 to 30 give 31 times Empty, 31 to 55 give 25 times Merge
// and 56 to 100 give 45 times Attack. With {10, 20, 50} the 50 numbers above the last bound join
// the 11 of Empty, which makes 61. From two failures on, the level's odds no longer count; the
// last case would otherwise give Merge for each number.
INSTANTIATE_TEST_SUITE_P(
    Opponent, IntentOddsTest,
    ::testing::Values(OddsCase{"level_odds", {30, 55, 100}, 0, {31, 25, 45}},
                      OddsCase{"level_odds_after_one_failure", {30, 60, 100}, 1, {31, 30, 40}},
                      OddsCase{"bounds_above_100_leave_empty", {10, 20, 50}, 0, {61, 10, 30}},
                      OddsCase{"after_two_failures_never_merge", {30, 55, 100}, 2, {86, 0, 15}},
                      OddsCase{"after_five_failures_ignore_the_level", {-1, 100, 100}, 5, {86, 0, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- anchor searches and their fallbacks ----

struct SearchCase {
    const char* name;
    Odds odds;
    std::vector<std::pair<int, int>> blocks;  // cell, side
    std::set<int> anchors;                    // the cells the domino may be anchored on
};

class AnchorSearchTest : public OpponentTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(AnchorSearchTest, ChoosesOnlyCellsThatSuitTheIntentOrFallsBackToAnyFittingCell) {
    const SearchCase& c = GetParam();
    Arrange(c.odds, c.blocks);
    Play("domino");
    std::set<int> seen;
    // With four equally likely candidates the chance that 60 draws miss one of them is about 4 *
    // 0.75^60, roughly one in ten million.
    for (int draw = 0; draw < 60; ++draw) {
        const Gridcell* anchor = ai().GetPlacingCell();
        ASSERT_NE(anchor, nullptr);
        const auto& board = grid().gridcellList;
        // Turns the returned cell back into its board index by its place in gridcellList.
        seen.insert(static_cast<int>(std::find(board.begin(), board.end(), anchor) - board.begin()));
    }
    // Uniform among the candidates: all of them come up, nothing else does.
    EXPECT_EQ(seen, c.anchors);
}

// The intent is judged by the cell under the anchor, not by the domino's second cell. With a
// player squad on 3, anchor 0 would reach it too, yet 3 is the sole answer. In the last case
// anchors 3 and 5 reach the squads on 6 and 8 with their second cell, but a domino cannot be
// anchored there, so the search falls back to each fitting cell.
INSTANTIATE_TEST_SUITE_P(
    Opponent, AnchorSearchTest,
    ::testing::Values(
        SearchCase{"empty_takes_a_free_fitting_cell", kAlwaysEmpty, {{0, 0}, {3, 1}}, {2, 5}},
        SearchCase{"empty_with_every_fit_taken_falls_back",
                   kAlwaysEmpty,
                   {{0, 0}, {2, 1}, {3, 0}, {5, 1}},
                   kDominoAnchors},
        SearchCase{"merge_joins_its_own_squad", kAlwaysMerge, {{0, 0}, {2, 1}}, {2}},
        SearchCase{"merge_without_own_squad_falls_back", kAlwaysMerge, {{0, 0}, {3, 0}}, kDominoAnchors},
        SearchCase{"attack_aims_at_a_player_squad", kAlwaysAttack, {{3, 0}, {5, 1}}, {3}},
        SearchCase{"attack_without_player_squad_falls_back", kAlwaysAttack, {{0, 1}}, kDominoAnchors},
        SearchCase{"attack_on_a_squad_the_piece_cannot_reach_falls_back",
                   kAlwaysAttack,
                   {{6, 0}, {8, 0}},
                   kDominoAnchors}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpponentTest, AnIntentOfAnyRetriesOnACellThatFitsWithinTheSameFrame) {
    std::set<int> seen;
    for (int turn = 0; turn < 12; ++turn) {
        Play("domino");
        // Set after Play, because a tutorial turn gets no piece from the script. The piece is
        // already there, and the flag then affects just the choice of the cell.
        TutorialManager::Instance()->isTutorial = true;  // the script's intent is Any
        ASSERT_TRUE(RunUntilDropped());
        TutorialManager::Instance()->isTutorial = false;
        EXPECT_EQ(ai().lastTurn.intent, PlacementType::Any);
        seen.insert(AnchorOfLastTurn());
        // Gives the turn time to pass back before the board is cleared for the next round.
        game.RunFor(2.0f);
        ClearBoard();
    }
    for (const int anchor : seen) EXPECT_TRUE(kDominoAnchors.contains(anchor)) << anchor;
}

// ---- the drop ----

TEST_F(OpponentTest, ABlockOnAnEmptyCellBecomesTheCellsBlockInTheOpponentsTint) {
    SetOdds(kAlwaysEmpty);
    Play("single");
    ASSERT_TRUE(RunUntilDropped());
    Gridcell& cell = Cell(AnchorOfLastTurn());
    Block* block = cell.block.Get();
    ASSERT_NE(block, nullptr);
    // The link has to hold both ways: the cell names the block and the block names the cell.
    EXPECT_EQ(block->gridcell.Get(), &cell);
    EXPECT_EQ(grid().blockList.size(), 1u);
    EXPECT_EQ(grid().blockList.front().Get(), block);
    // The block has left the piece it came with and hangs under the grid's common parent.
    EXPECT_EQ(block->transform().Parent(), &grid().blockParent->transform());
    const glm::vec3 expected = cell.transform().Position() + glm::vec3(0.0f, cell.blockOffset, 0.0f);
    EXPECT_LT(glm::distance(block->transform().Position(), expected), 1e-4f);
    ASSERT_TRUE(block->sprite);
    EXPECT_TRUE(block->sprite->enabled());
    EXPECT_EQ(block->sprite->color, block->spriteColor[1]);
}

TEST_F(OpponentTest, AUnitJoiningASquadFirstStandsOnTheOpponentsPointSix) {
    SetOdds(kAlwaysAttack);
    // The one player squad stands on cell 5, so an attack with a single has no other target.
    Put(5, 0);
    Block& receiver = *Cell(5).block;
    Play("single");
    ASSERT_TRUE(RunUntilDropped());
    ASSERT_EQ(AnchorOfLastTurn(), 5);
    // Read in the frame of the drop, before the fight that follows can change the squad.
    ASSERT_EQ(receiver.characters.size(), 2u);
    const Character& joined = *receiver.characters.back();
    EXPECT_EQ(joined.id, 1);
    EXPECT_EQ(joined.transform().Parent(), &receiver.transform());
    EXPECT_LT(
        glm::distance(joined.transform().Position(), receiver.characterPoints[6]->transform().Position()),
        1e-4f);
    // The receiving block stays the cell's block. The dropped one hands over its unit and does not
    // get an entry in blockList.
    EXPECT_EQ(Cell(5).block.Get(), &receiver);
    EXPECT_EQ(grid().blockList.size(), 1u);
}

// ---- passing the turn ----

struct PassCase {
    const char* name;
    const char* piece;
    Odds odds;
    std::vector<std::pair<int, int>> blocks;
    // From the drop to the pass: 0 for the same frame; else at least this long, the shortest run of
    // the receiving blocks' sequences (0.26 + 0.3 around a merge pass; 0.8 + a 0.8 duel + 1.4 after
    // a fight).
    float secondsToPass;
};

class TurnPassTest : public OpponentTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TurnPassTest, TheTurnPassesOnceWhenTheLastSequenceHasReportedBack) {
    const PassCase& c = GetParam();
    Arrange(c.odds, c.blocks);
    const int movesBefore = grid().CurrentLevelMoves();
    // A move is used up when the turn returns to the side that opened the level. Play skips the
    // change towards the opponent, so the single change back to the player costs a move just when
    // the player opened.
    const int expectedMoves =
        movesBefore - (grid().startChance == static_cast<int>(GameChance::Player) ? 1 : 0);
    Play(c.piece);
    ASSERT_TRUE(RunUntilDropped());
    const float dropped = game.scene.clock().Time();
    // Leaves at the first frame in which the turn is no longer the opponent's. If it passed in the
    // frame of the drop, the body does not run and the measured time is exactly 0.
    for (int frame = 0; frame < 1200 && grid().currentChance == GameChance::AI; ++frame) {
        // While any sequence of the drop runs, the turn stays with the opponent.
        ASSERT_GT(*ai().activeRoutine, 0) << "frame " << frame;
        game.Tick();
    }
    const float passedAfter = game.scene.clock().Time() - dropped;
    if (c.secondsToPass == 0.0f) {
        EXPECT_EQ(passedAfter, 0.0f);
    } else {
        EXPECT_GE(passedAfter, c.secondsToPass);
    }
    // Extra time in which a late second report would show as a changed turn, a lost move or a new
    // turn number.
    game.RunFor(3.0f);
    EXPECT_EQ(grid().currentChance, GameChance::Player);
    EXPECT_EQ(grid().CurrentLevelMoves(), expectedMoves);
    EXPECT_EQ(ai().lastTurn.number, 1);  // a second pass would have handed the opponent another turn
    EXPECT_EQ(*ai().activeRoutine, 0);
}

// A fight takes 0.8 + 0.8 + 1.4 = 3.0 seconds and a merge 0.26 + 0.3 = 0.56. In
// "both_blocks_on_squads" the domino lies on 2 and 5, so a fight and a merge run together and the
// longer one decides. In the case before it the second block lands on the empty cell 6 and adds no
// wait.
INSTANTIATE_TEST_SUITE_P(
    Opponent, TurnPassTest,
    ::testing::Values(PassCase{"two_empty_cells", "domino", kAlwaysEmpty, {}, 0.0f},
                      PassCase{"one_empty_one_in_a_fight", "domino", kAlwaysAttack, {{3, 0}}, 3.0f},
                      PassCase{"both_blocks_on_squads", "domino", kAlwaysAttack, {{2, 0}, {5, 1}}, 3.0f},
                      PassCase{"single_on_its_own_squad", "single", kAlwaysMerge, {{7, 1}}, 0.56f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpponentTest, OnlyTheLastReportPassesTheTurnAndAStrayOneIsIgnored) {
    grid().currentChance = GameChance::AI;
    int& running = *ai().activeRoutine;
    // Stands for two sequences still running. Each report takes one off, and the turn passes when
    // the count reaches zero. A report at zero must neither turn the chance again nor push the
    // count to -1.
    running = 2;
    BlockSystem::Callback(running);
    EXPECT_EQ(grid().currentChance, GameChance::AI);
    BlockSystem::Callback(running);
    EXPECT_EQ(grid().currentChance, GameChance::Player);
    BlockSystem::Callback(running);
    EXPECT_EQ(grid().currentChance, GameChance::Player);
    EXPECT_EQ(running, 0);
}

// ---- a piece that fits nowhere ----

struct SkipCase {
    const char* name;
    const char* piece;
    bool boardRefusesRays;  // every cell's collider switched off
};

class SkipTurnTest : public OpponentTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTurnTest, TheOpponentRemovesItsPieceWarnsAndPassesTheTurn) {
    const SkipCase& c = GetParam();
    if (c.boardRefusesRays) {
        // Cells are found by rays against their colliders, so with these off the board is intact
        // but no position is accepted.
        for (auto& cell : grid().gridcellList)
            cell->object().GetComponent<engine::Collider>()->SetEnabled(false);
    }
    // Opened before the turn starts, so the warning cannot be missed.
    engine::LogCapture log;
    Play(c.piece);
    // The reference turns empty when the object is destroyed, which is how the test sees that the
    // piece was removed.
    const engine::Ref<BlockSystem> piece = ai().spawnedBlockedSystem;
    ASSERT_TRUE(RunUntilDropped());
    game.Tick();
    EXPECT_TRUE(ai().lastTurn.skipped);
    EXPECT_TRUE(ai().lastTurn.cells.empty());
    EXPECT_FALSE(piece);
    EXPECT_TRUE(grid().blockList.empty());
    EXPECT_EQ(grid().currentChance, GameChance::Player);
    const std::vector<std::string> warnings = log.Warnings();
    // Searches for the one line about the skipped piece, so other warnings do not disturb the
    // test. The line must name the piece and the level.
    const auto skip = std::find_if(warnings.begin(), warnings.end(), [](const std::string& line) {
        return line.find("fits nowhere") != std::string::npos;
    });
    ASSERT_NE(skip, warnings.end());
    EXPECT_NE(skip->find(std::string("piece:") + c.piece), std::string::npos) << *skip;
    EXPECT_NE(skip->find(grid().currentLevel->name), std::string::npos) << *skip;
}

INSTANTIATE_TEST_SUITE_P(Opponent, SkipTurnTest,
                         ::testing::Values(SkipCase{"piece_wider_than_the_board", "line4", false},
                                           SkipCase{"board_refusing_every_cell", "single", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a turn that cannot be played at all ----

struct UnplayableCase {
    const char* name;
    std::vector<const char*> offered;  // template names; null for an empty entry
    bool tutorial;                     // the tutorial's script gives the opponent no piece
    const char* reason;                // in the warning
};

class UnplayableTurnTest : public OpponentTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableTurnTest, TheOpponentWarnsAndHandsTheTurnBackOnceInTheNextFrame) {
    const UnplayableCase& c = GetParam();
    // A builder that adds nothing gives an object without a BlockSystem.
    game.content.TemplateNamed("not_a_piece").SetBuilder([](engine::SceneObject&) {});
    std::vector<const engine::Template*> offered;
    for (const char* name : c.offered) offered.push_back(name ? &game.content.TemplateNamed(name) : nullptr);
    ai().Init(offered);
    // Set before the turn change this time, since the missing piece is the point of the case.
    TutorialManager::Instance()->isTutorial = c.tutorial;
    const int moves = grid().CurrentLevelMoves();
    engine::LogCapture log;

    // Goes through the regular turn change, so both changes of the round happen and it costs one
    // move whichever side opened.
    grid().ChangeChance();
    // Not from within the turn change that handed it over.
    EXPECT_EQ(grid().currentChance, GameChance::AI);
    game.Tick();
    TutorialManager::Instance()->isTutorial = false;
    EXPECT_EQ(grid().currentChance, GameChance::Player);
    EXPECT_TRUE(ai().lastTurn.skipped);
    EXPECT_FALSE(ai().spawnedBlockedSystem);
    // Longer than a whole regular turn of about four seconds, so a repeated skip or a second
    // warning would show.
    game.RunFor(6.0f);
    EXPECT_EQ(grid().currentChance, GameChance::Player);
    EXPECT_EQ(ai().lastTurn.number, 1);
    EXPECT_EQ(grid().CurrentLevelMoves(), moves - 1);
    EXPECT_TRUE(grid().blockList.empty());
    const std::vector<std::string> warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(grid().currentLevel->name), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Opponent, UnplayableTurnTest,
    ::testing::Values(UnplayableCase{"no_pieces", {}, false, "no pieces"},
                      UnplayableCase{"an_empty_entry", {nullptr}, false, "has no template"},
                      UnplayableCase{"a_template_without_a_piece", {"not_a_piece"}, false, "no BlockSystem"},
                      UnplayableCase{"the_tutorial_gives_none", {"piece:single"}, true, "tutorial"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a level that ends during the opponent's turn ----

struct EndCase {
    const char* name;
    float after;  // since Play: 2 s while the piece hovers, 3.8 s while its blocks slide down
    // The way the level ends, called in the middle of the turn.
    void (*end)(GridManager&);
};

class EndedLevelTest : public OpponentTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndedLevelTest, ThePieceIsRemovedWithoutADropOrATurnPass) {
    const EndCase& c = GetParam();
    SetOdds(kAlwaysEmpty);
    Play("single");
    // Both references are taken while the piece exists and turn empty when it is destroyed. The
    // block is followed apart from its piece, because a drop would have kept it alive on a cell.
    const engine::Ref<BlockSystem> piece = ai().spawnedBlockedSystem;
    const engine::Ref<Block> block = piece->blocks.front();
    game.RunFor(c.after);
    ASSERT_TRUE(ai().lastTurn.cells.empty()) << "not dropped yet";
    // The piece hovers 2.5 above the board, so a block below 2.4 has begun to slide. This confirms
    // that the chosen time really falls into the phase the case is about.
    const bool sliding = block->transform().Position().y < 2.4f;
    EXPECT_EQ(sliding, c.after > 3.6f);
    c.end(grid());
    game.RunFor(6.0f);
    EXPECT_FALSE(piece);
    EXPECT_FALSE(block) << "it left with the piece instead of taking a cell";
    EXPECT_TRUE(grid().blockList.empty());
    EXPECT_TRUE(ai().lastTurn.cells.empty());
    EXPECT_FALSE(ai().lastTurn.skipped);
    EXPECT_EQ(*ai().activeRoutine, 0);
    // The turn stays where it was: an ended level has nobody to pass it to, and neither a skip nor
    // a drop is recorded.
    EXPECT_EQ(grid().currentChance, GameChance::AI);
    EXPECT_EQ(ai().lastTurn.number, 1);
}

// Raises the flag alone; the grid is not reset, so the opponent has to notice the end by itself.
void ForceResult(GridManager& g) {
    g.isGameOver = true;
}

// At namespace scope this name means this function, not the fixture's method of the same name.
void TearDown(GridManager& g) {
    g.Reset();
}

// Two ways to end a level, each tried in both phases of the turn.
INSTANTIATE_TEST_SUITE_P(Opponent, EndedLevelTest,
                         ::testing::Values(EndCase{"result_forced_while_hovering", 2.0f, ForceResult},
                                           EndCase{"level_torn_down_while_hovering", 2.0f, TearDown},
                                           EndCase{"result_forced_during_the_slide", 3.8f, ForceResult},
                                           EndCase{"level_torn_down_during_the_slide", 3.8f, TearDown}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- timings ----

TEST_F(OpponentTest, TheTurnWaitsHoversTwicePausesAndDropsAboutFourSecondsAfterPlay) {
    SetOdds(kAlwaysEmpty);
    const LevelObject& level = *grid().LevelObject;
    Play("single");
    const float start = game.scene.clock().Time();
    EXPECT_FLOAT_EQ(ai().lastTurn.turnStart, start);
    // Valid until the piece is dropped; the last use below comes before that.
    const BlockSystem& piece = *ai().spawnedBlockedSystem;
    // True when the piece is within a thousandth of the point 2.5 above some cell, whichever cell
    // was drawn.
    const auto hoveringOverACell = [&] {
        const glm::vec3 at = piece.transform().Position();
        return std::any_of(grid().gridcellList.begin(), grid().gridcellList.end(), [&](const auto& cell) {
            return glm::distance(at, cell->transform().Position() + glm::vec3(0.0f, 2.5f, 0.0f)) < 1e-3f;
        });
    };
    // Runs up to a time counted from the start of the turn. The rest is worked out anew from the
    // clock, so rounding to whole frames does not add up over the calls. The times have to
    // increase.
    const auto runTo = [&](float since) { game.RunFor(start + since - game.scene.clock().Time()); };

    runTo(1.49f);
    // Just before the first move, the piece still waits at its spawn point.
    EXPECT_LT(glm::distance(piece.transform().Position(), level.spawnPoint->transform().Position()), 1e-4f);
    runTo(1.55f);
    EXPECT_FALSE(hoveringOverACell());  // on its way
    // The second hover sets off as the first arrives: from then on the piece floats 2.5 above the board.
    runTo(2.21f);
    EXPECT_NEAR(piece.transform().Position().y, 2.5f, 1e-3f);
    runTo(2.93f);
    EXPECT_TRUE(hoveringOverACell());
    const glm::vec3 secondHover = piece.transform().Position();
    runTo(3.62f);
    // Compared exactly with the position 0.69 seconds earlier, since a pause means no movement at
    // all.
    EXPECT_EQ(piece.transform().Position(), secondHover);  // the pause
    EXPECT_TRUE(ai().lastTurn.cells.empty());
    ASSERT_TRUE(RunUntilDropped());
    // Allows three frames either way, as each stage of the turn can end up to a frame late.
    EXPECT_NEAR(ai().lastTurn.drop - start, 4.0f, 3 * game.Step());
}

}  // namespace
