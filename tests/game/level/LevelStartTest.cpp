/*
 * Checks how a level is built and torn down: the timed start, the blocks and units the formation
 * places, which side opens, how the stored index picks a level, and what Reset clears. Tests
 * either call Init and step time themselves or use StartLevel to reach a running level, then read
 * the grid's lists. Reset is followed by a tick, which gives the destruction a frame before old
 * objects are looked for or another level starts.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/random/Random.h"
#include "engine/scene/Camera.h"
#include "game/ai/AI.h"
#include "game/level/Gridcell.h"
#include "game/level/LevelObject.h"
#include "game/pieces/Block.h"
#include "game/pieces/BlockSpawner.h"
#include "game/pieces/BlockSystem.h"
#include "game/units/Character.h"
#include "tests/game/level/MiniGame.h"

namespace {

// Three levels won: the start sequence leaves the map up, so each test starts its own level.
class LevelStartTest : public ::testing::Test {
protected:
    LevelStartTest() : game(3) { game.RunFor(0.5f); }

    MiniGame game;
};

TEST_F(LevelStartTest, TheStartPlaysOutOverTwoSecondsAndBuildsTheLevel) {
    // Set to the opposite of what is expected, so the check below proves that the start turned it
    // on.
    BlockSystem::singleMove = false;
    game.grid().Init();
    // The start is still unfinished at 2.1 s and done two frames later, which pins its length from
    // both sides.
    game.RunFor(2.1f);
    EXPECT_FALSE(game.grid().levelStartFinished);
    game.Tick(2);
    ASSERT_TRUE(game.grid().levelStartFinished);

    GridManager& grid = game.grid();
    // Three levels won make this the fourth, hence CurrentLevel 4 and main_4, but the list ends at
    // index 2, so its last level is played.
    const LevelSO& level = *game.content.levels[2];
    EXPECT_EQ(grid.currentLevel, &level);
    EXPECT_EQ(grid.CurrentLevel, 4);
    EXPECT_EQ(grid.CurrentLevelMoves(), level.moves);
    EXPECT_EQ(grid.hardness, static_cast<int>(LevelSO::Hardness::Hard));
    EXPECT_FLOAT_EQ(engine::Camera::Main(game.scene)->orthographicSize, level.cameraSize);
    EXPECT_TRUE(BlockSystem::singleMove);
    ASSERT_TRUE(grid.LevelObject);
    EXPECT_EQ(grid.gridcellList.size(), 9u);
    EXPECT_EQ(grid.gridRows.size(), 3u);
    EXPECT_EQ(grid.spawner->spawnableBlockSystem, level.playerSpawnableBlocks);
    ASSERT_NE(grid.gameData, nullptr);
    EXPECT_EQ(grid.gameData->mission_data.mission_name, "main_4");
    EXPECT_EQ(grid.gameData->moves_data.total_moves, level.moves);
}

TEST_F(LevelStartTest, TheFormationsBlocksStandOnTheirCellsWithOneUnitOfTheirSide) {
    game.StartLevel(1);
    GridManager& grid = game.grid();
    ASSERT_NE(grid.currentForm, nullptr);
    ASSERT_EQ(grid.blockList.size(), grid.currentForm->dataList.size());
    // Blocks are stored in the order of the formation's data, so one index reads both lists. Cell
    // and block must point at each other.
    for (std::size_t i = 0; i < grid.blockList.size(); ++i) {
        const Formations::Data& data = grid.currentForm->dataList[i];
        const Block& block = *grid.blockList[i];
        const Gridcell& cell = *grid.gridcellList[static_cast<std::size_t>(data.cellIndex)];
        EXPECT_EQ(cell.block, &block);
        EXPECT_EQ(block.gridcell, &cell);
        EXPECT_EQ(block.playerID, data.id);
        EXPECT_EQ(block.transform().Position(),
                  cell.transform().Position() + glm::vec3(0.0f, cell.blockOffset, 0.0f));
        EXPECT_EQ(block.transform().Parent(), &grid.blockParent->transform());
        ASSERT_EQ(block.characters.size(), 1u);
        EXPECT_EQ(block.characters[0]->id, data.id);
    }
}

TEST_F(LevelStartTest, TheTutorialLevelOpensWithThePlayerOthersWithEitherSide) {
    std::set<int> firstTurns[2];
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        for (int stored : {0, 1}) {
            // Seeding before each start makes the opening draw repeatable, so twelve seeds that
            // show both sides once will do so on the next run too.
            game.scene.random().Seed(seed);
            game.StartLevel(stored);
            firstTurns[stored].insert(game.grid().startChance);
            // An opening opponent is handed its turn at once (having no pieces, it passes it back).
            EXPECT_EQ(AI::Instance()->lastTurn.number, game.grid().startChance);
            game.grid().Reset();
            game.Tick();
        }
    }
    // Stored level 0 opens with side 0 for each seed; stored level 1 must have shown both sides.
    EXPECT_EQ(firstTurns[0], (std::set<int>{0}));
    EXPECT_EQ(firstTurns[1], (std::set<int>{0, 1}));
}

TEST_F(LevelStartTest, TheOpeningSidesTurnEffectPlays) {
    // Stored level 0 has a certain opening side, the player's, so it is known which effect must
    // play.
    game.StartLevel(0);
    const LevelObject& level = *game.grid().LevelObject;
    EXPECT_TRUE(level.playerHighlight->IsPlaying());
    EXPECT_FALSE(level.enemyHighlight->IsPlaying());
}

struct ClampCase {
    const char* name;
    int stored;
    int index;
};

class LevelClampTest : public LevelStartTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(LevelClampTest, TheStoredIndexIsClampedToTheLevelList) {
    const ClampCase& c = GetParam();
    game.StartLevel(c.stored);
    EXPECT_EQ(game.grid().LevelIndex(), c.index);
    EXPECT_EQ(game.grid().currentLevel, game.content.levels[static_cast<std::size_t>(c.index)].get());
    // The index is clamped at both ends, CurrentLevel only from below: 250 plays index 2 as level
    // 251, and -4 plays index 0 as level 1.
    EXPECT_EQ(game.grid().CurrentLevel, std::max(c.stored, 0) + 1) << "a negative index reads as 0";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelClampTest,
                         ::testing::Values(ClampCase{"negative_plays_the_first", -4, 0},
                                           ClampCase{"first", 0, 0}, ClampCase{"last", 2, 2},
                                           ClampCase{"one_past_the_end_plays_the_last", 3, 2},
                                           ClampCase{"far_past_the_end_plays_the_last", 250, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStartTest, ResetEmptiesTheBoardRemovesTheLevelAndRestoresTheCamera) {
    engine::Camera& camera = *engine::Camera::Main(game.scene);
    // Read before the level starts, so it is the place the camera had without a level.
    const glm::vec3 cameraHome = camera.transform().Position();
    game.StartLevel(1);
    // Moved away by hand; otherwise a Reset that left the camera alone could pass.
    camera.transform().SetPosition({5.0f, 5.0f, 5.0f});
    // These references turn false when their objects are destroyed, so they can be tested after
    // Reset.
    engine::Ref<LevelObject> level = game.grid().LevelObject;
    engine::Ref<Block> block = game.grid().blockList.front();

    game.grid().Reset();
    game.Tick();

    GridManager& grid = game.grid();
    EXPECT_TRUE(grid.blockList.empty());
    EXPECT_TRUE(grid.gridcellList.empty());
    EXPECT_TRUE(grid.gridRows.empty());
    EXPECT_TRUE(grid.FinalCharacterList.empty());
    EXPECT_FALSE(level) << "the level clone is destroyed";
    EXPECT_FALSE(block) << "and the blocks on its board with it";
    EXPECT_EQ(camera.transform().Position(), cameraHome);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 10.0f);
    EXPECT_FLOAT_EQ(grid.spawner->transform().Position().z, -20.0f);
    EXPECT_FALSE(grid.isGameOver);
}

TEST_F(LevelStartTest, ALevelStartedAgainAfterResetBuildsAFreshBoard) {
    game.StartLevel(1);
    game.grid().Reset();
    game.Tick();
    game.StartLevel(1);
    GridManager& grid = game.grid();
    // Nine and not eighteen: cells of the first board must not remain in the list.
    EXPECT_EQ(grid.gridcellList.size(), 9u);
    EXPECT_EQ(grid.blockList.size(), grid.currentForm->dataList.size());
    for (const auto& cell : grid.gridcellList) {
        for (const auto& n : cell->neighbors) {
            // A cell may lack a neighbour, as at the board's edge. Those present must belong to
            // the new board, not to the one Reset removed.
            if (n) {
                EXPECT_TRUE(n->transform().IsChildOf(grid.gridParent->transform()));
            }
        }
    }
}

}  // namespace
