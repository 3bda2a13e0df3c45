/*
 * Plays a first launch on the real game content and checks that level one starts without any
 * input. The test builds the game, ticks frames until the grid reports the start as finished, and
 * then compares the grid with the authored level, its board and the chosen formation.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/content/GameContent.h"
#include "game/level/GridManager.h"
#include "game/level/Gridcell.h"
#include "game/pieces/Block.h"
#include "game/ui/MapCanvas.h"
#include "game/units/Character.h"
#include "testsupport/Frames.h"
#include "testsupport/RealGame.h"

namespace {

// Goes from the level to its board by name: an object called "level:x" gives template "x", which
// in turn names the board. Both lookups are dereferenced unchecked, so the level must come from
// this same content.
const BoardDef& BoardOf(const GameContent& content, const LevelSO& level) {
    const std::string name = level.levelObject->Name().substr(std::string("level:").size());
    return *content.FindBoard(content.FindLevelTemplate(name)->board);
}

TEST(StartUpScenarioTest, AFreshInstallStartsLevelOneAtOnceWithItsFormation) {
    testsupport::RealGame game;
    ASSERT_TRUE(game.Loaded()) << game.Error();
    game.BuildFirstLaunch();

    testsupport::TickFrames(game.Scene(), 30);
    GridManager& grid = *GridManager::Instance();
    ASSERT_TRUE(grid.LevelStarting()) << "the tutorial level starts 0.2 s after launch";
    EXPECT_FALSE(MapCanvas::Instance()->object().Child(0).ActiveSelf());
    // Ends as soon as the start is finished; the limit of 600 frames turns a start that never
    // finishes into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 600 && !grid.levelStartFinished; ++frame)
        testsupport::TickFrames(game.Scene(), 1);
    ASSERT_TRUE(grid.levelStartFinished);

    const GameContent& content = game.Content();
    const LevelSO& first = *content.levels.front();
    EXPECT_EQ(grid.currentLevel, &first);
    EXPECT_EQ(grid.CurrentLevel, 1);
    EXPECT_EQ(grid.startChance, static_cast<int>(GameChance::Player));
    EXPECT_EQ(grid.CurrentLevelMoves(), first.moves);
    EXPECT_EQ(grid.gridcellList.size(), static_cast<std::size_t>(BoardOf(content, first).CellCount()));

    ASSERT_NE(grid.currentForm, nullptr);
    ASSERT_FALSE(grid.currentForm->dataList.empty());
    // With equal counts, and a block found on each listed cell below, a block outside the
    // formation would show up here.
    ASSERT_EQ(grid.blockList.size(), grid.currentForm->dataList.size());
    for (const Formations::Data& data : grid.currentForm->dataList) {
        // at() throws if the formation names a cell outside the board.
        const Gridcell& cell = *grid.gridcellList.at(static_cast<std::size_t>(data.cellIndex));
        ASSERT_TRUE(cell.block) << "cell " << data.cellIndex;
        const Block& block = *cell.block;
        EXPECT_EQ(block.playerID, data.id);
        ASSERT_EQ(block.characters.size(), 1u) << "cell " << data.cellIndex;
        const Character& unit = *block.characters.front();
        EXPECT_EQ(unit.id, data.id);
        ASSERT_NE(unit.characterData, nullptr);
        EXPECT_GT(unit.Health(), 0);
        EXPECT_EQ(unit.Health(), unit.maxHealth);
    }
}

}  // namespace
