/*
 * Checks how GridManager picks a level: GoToLevel writes the index to PlayerPrefs, LevelIndex
 * reads it back, and LoopLevels lengthens the list. No frame is ticked, so the effects are looked
 * for directly after each call.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/core/PlayerPrefs.h"
#include "game/level/GridManager.h"

namespace {

class LevelChoiceTest : public ::testing::Test {
protected:
    LevelChoiceTest() : grid(scene.CreateObject("GridManager").AddComponent<GridManager>()) {
        for (auto& level : levels) grid.levelList.push_back(&level);
    }

    engine::Scene scene;
    GridManager& grid;
    LevelSO levels[4];
};

TEST_F(LevelChoiceTest, GoToLevelStoresTheIndexOfTheTestedLevelNumber) {
    grid.levelTested = 3;
    grid.GoToLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), 2);
    EXPECT_EQ(grid.LevelIndex(), 2);
}

TEST_F(LevelChoiceTest, LoopLevelsAppendsTheRangeOnce) {
    // The range is half open: indices 1 and 2 are appended and 3 is not, which makes 4 + 2 = 6
    // entries.
    grid.lvls = {1, 3};
    grid.LoopLevels();
    const std::vector<const LevelSO*> expected{&levels[0], &levels[1], &levels[2],
                                               &levels[3], &levels[1], &levels[2]};
    EXPECT_EQ(grid.levelList, expected);
}

TEST_F(LevelChoiceTest, AnEmptyListStartsNothing) {
    grid.levelList.clear();
    EXPECT_EQ(grid.LevelIndex(), 0);
    grid.Init();
    EXPECT_FALSE(grid.LevelStarting());
}

}  // namespace
