/*
 * Checks how ChangeChance passes the turn, counts moves down and hands over to the final battle.
 * Each case sets an opener and a number of moves on a running level, changes the turn as often as
 * it lists expected states, and records side, moves left and the pick-up flag after each change. A
 * move is used up when the turn comes back to the opener, so n moves take 2n changes.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "game/level/LevelObject.h"
#include "game/pieces/BlockSystem.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/level/MiniGame.h"

namespace {

// What the board shows once a turn has passed.
struct Turn {
    GameChance chance;
    int movesLeft;
    bool singleMove;  // the player may pick up a piece

    // Lets EXPECT_EQ compare whole vectors of turns.
    bool operator==(const Turn&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Turn's namespace. A
// failure then prints entries such as "Player/2 armed" or "AI/3".
void PrintTo(const Turn& t, std::ostream* os) {
    *os << (t.chance == GameChance::Player ? "Player"
            : t.chance == GameChance::AI   ? "AI"
                                           : "None")
        << "/" << t.movesLeft << (t.singleMove ? " armed" : "");
}

struct TurnCase {
    const char* name;
    GameChance opener;
    int moves;
    bool tutorial;
    std::vector<Turn> turns;  // after each ChangeChance, until the moves are spent
};

constexpr GameChance P = GameChance::Player;
constexpr GameChance A = GameChance::AI;
constexpr GameChance N = GameChance::None;

class TurnTest : public ::testing::TestWithParam<TurnCase> {
protected:
    TurnTest() : game(1) {
        game.RunFor(0.5f);
        game.StartLevel(1);
    }

    MiniGame game;
};

TEST_P(TurnTest, EachSideGetsExactlyTheLevelsMovesThenTheFinalBattleStarts) {
    const TurnCase& c = GetParam();
    GridManager& grid = game.grid();
    TutorialManager::Instance()->isTutorial = c.tutorial;
    // The level has already drawn its own opener, so both fields are overwritten together:
    // currentChance says who moves now, startChance whose return costs a move.
    grid.currentChance = c.opener;
    grid.startChance = static_cast<int>(c.opener);
    grid.SetCurrentLevelMoves(c.moves);
    const LevelObject& level = *grid.LevelObject;

    std::vector<Turn> seen;
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
        // Cleared before each change, so a true value recorded below was set by that change and is
        // not left from an earlier one.
        BlockSystem::singleMove = false;
        grid.ChangeChance();
        seen.push_back({grid.currentChance, grid.CurrentLevelMoves(), BlockSystem::singleMove});
        // With no moves left neither turn effect plays, even in the tutorial case, where the side
        // is still Player at 0.
        const bool spent = grid.CurrentLevelMoves() == 0;
        EXPECT_EQ(level.playerHighlight->IsPlaying(), grid.currentChance == GameChance::Player && !spent)
            << "turn " << i;
        EXPECT_EQ(level.enemyHighlight->IsPlaying(), grid.currentChance == GameChance::AI && !spent)
            << "turn " << i;
    }
    EXPECT_EQ(seen, c.turns);
    TutorialManager::Instance()->isTutorial = false;
}

// With three moves and the player opening, the count goes 3, 2, 2, 1, 1, 0 over six changes. The
// flag in the last entry tells which side the turn came back to: it is set when the player opened
// and clear when the opponent did, though the side already reads None.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnTest,
    ::testing::Values(
        TurnCase{"player_opens_one_move", P, 1, false, {{A, 1, false}, {N, 0, true}}},
        TurnCase{"player_opens_three_moves",
                 P,
                 3,
                 false,
                 {{A, 3, false}, {P, 2, true}, {A, 2, false}, {P, 1, true}, {A, 1, false}, {N, 0, true}}},
        TurnCase{"opponent_opens_one_move", A, 1, false, {{P, 1, true}, {N, 0, false}}},
        TurnCase{"opponent_opens_three_moves",
                 A,
                 3,
                 false,
                 {{P, 3, true}, {A, 2, false}, {P, 2, true}, {A, 1, false}, {P, 1, true}, {N, 0, false}}},
        // The tutorial takes the final battle over: the turn just passes and nothing starts.
        TurnCase{"tutorial_hands_the_final_battle_to_the_lesson", P, 1, true, {{A, 1, false}, {P, 0, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
