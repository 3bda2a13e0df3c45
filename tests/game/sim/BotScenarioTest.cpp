#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/ai/AI.h"
#include "game/authoring/SideColours.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"
#include "game/level/GridManager.h"
#include "game/pieces/Block.h"
#include "game/sim/TurnRecorder.h"
#include "game/units/Character.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// Far more than a level of these moves takes; reaching it means the game got stuck.
constexpr float kLevelCapSeconds = 300.0f;

// Whether each side's units have merged or fought so far, seen on the board as a player sees it:
// a merge shows its side's burst, a duel shows two units locked in a fight.
class ResolutionWatch {
public:
    // Flags are only ever raised, so calling this after each tick catches a burst or duel that is
    // gone again later.
    void Look(const engine::Scene& scene, const GridManager& grid) {
        scene.RootObjects(roots);
        for (const engine::SceneObject* root : roots) {
            for (int side = 0; side < 2; ++side) {
                if (root->Name() == std::string("effect:block_merge_") + SideColours::kNames[side])
                    merged[side] = true;
            }
        }
        for (const auto& ref : grid.blockList) {
            const Block* block = ref.Get();
            if (!block) continue;
            for (const auto& unit : block->characters) {
                // The id is used as an array index, so anything other than 0 or 1 is left out.
                if (const Character* c = unit.Get(); c && c->fightEngaged && (c->id == 0 || c->id == 1))
                    fought[static_cast<std::size_t>(c->id)] = true;
            }
        }
    }
    bool MergedOrFought(int side) const {
        return merged[static_cast<std::size_t>(side)] || fought[static_cast<std::size_t>(side)];
    }

private:
    std::array<bool, 2> merged{};
    std::array<bool, 2> fought{};
    std::vector<engine::SceneObject*> roots;
};

class BotScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Loaded()) << game.Error();
        scene.random().Seed(11);
        // Past the tutorial, so that nothing starts by itself and every level plays by the rules.
        game.StartReturning();
    }

    // Plays level `number` with the greedy bot until its moves are spent.
    void PlayLevel(int number) {
        GridManager& grid = *GridManager::Instance();
        grid.levelTested = number;
        grid.GoToLevel();
        BotDriver driver(Bot::Named("greedy"));
        TurnRecorder turns(scene.clock().Time());
        const float cap = scene.clock().Time() + kLevelCapSeconds;
        grid.Init();
        while (!(grid.levelStartFinished && grid.CurrentLevelMoves() == 0) && scene.clock().Time() < cap) {
            if (grid.levelStartFinished) driver.Act(scene);
            testsupport::TickFrames(scene, 1);
            driver.Observe(scene);
            turns.Observe(grid, AI::Instance(), driver.TakeDrop(), scene.clock().Time());
            watch.Look(scene, grid);
        }
        ASSERT_EQ(grid.CurrentLevelMoves(), 0) << "level " << number << " did not spend its moves";
        const int moves = grid.currentLevel->moves;
        EXPECT_EQ(turns.TurnsOf(GameChance::Player), moves) << "level " << number;
        EXPECT_EQ(turns.TurnsOf(GameChance::AI), moves) << "level " << number;
        EXPECT_EQ(driver.RefusedDrops(), 0) << "level " << number;
        for (const auto& turn : turns.Turns()) {
            EXPECT_FALSE(turn["drop"].is_null()) << "level " << number << ": " << turn.dump();
            EXPECT_FALSE(turn["cells"].empty()) << "level " << number << ": " << turn.dump();
        }
        grid.Reset();
        testsupport::TickFrames(scene, 1);
    }

    testsupport::RealGame game;
    engine::Scene& scene = game.Scene();
    ResolutionWatch watch;
};

TEST_F(BotScenarioTest, ThreeLevelsPlayTurnByTurnUntilTheMovesAreSpent) {
    for (int number = 2; number <= 4; ++number) {
        PlayLevel(number);
        // A failed ASSERT leaves only PlayLevel, and before its Reset, so the test has to stop
        // here rather than start the next level on that board.
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(watch.MergedOrFought(0)) << "the player's units never merged or fought";
    EXPECT_TRUE(watch.MergedOrFought(1)) << "the opponent's units never merged or fought";
}

}  // namespace
