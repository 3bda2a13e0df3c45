/*
 * Starts a small game from different stored levels and checks whether the first level starts by
 * itself or the map stays. Each case looks just before the 0.2 s wait ends, just after it, and
 * once more 3 s later, when the start sequence has finished and a level object exists only if a
 * level was started.
 */
#include <optional>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/level/LevelObject.h"
#include "game/ui/MapCanvas.h"
#include "tests/game/level/MiniGame.h"

namespace {

struct StartCase {
    const char* name;
    std::optional<int> storedLevel;
    bool tutorialStarts;  // the level starts by itself and the map's content is hidden
    // One above the stored level: 3 gives 4, while 0 and an empty store both give 1.
    int currentLevel;
};

class StartSequenceTest : public ::testing::TestWithParam<StartCase> {};

bool MapContentShown() {
    return MapCanvas::Instance()->object().Child(0).ActiveSelf();
}

TEST_P(StartSequenceTest, FirstLaunchGoesStraightIntoTheFirstLevelOthersStayOnTheMap) {
    const StartCase& c = GetParam();
    MiniGame game(c.storedLevel);

    game.Tick(24);  // 0.2 s: the wait began on the first frame, so it is not over yet
    EXPECT_FALSE(game.grid().LevelStarting());
    EXPECT_TRUE(MapContentShown());

    // 26 frames in all are enough for a 24-frame wait that began on the first one.
    game.Tick(2);
    EXPECT_EQ(game.grid().LevelStarting(), c.tutorialStarts);
    EXPECT_EQ(MapContentShown(), !c.tutorialStarts);
    EXPECT_EQ(game.grid().CurrentLevel, c.currentLevel);

    game.RunFor(3.0f);
    EXPECT_TRUE(GameManager::Instance()->StartSequenceFinished());
    EXPECT_EQ(static_cast<bool>(game.grid().LevelObject), c.tutorialStarts);
    if (c.tutorialStarts) {
        EXPECT_EQ(game.grid().currentLevel, game.content.levels.front().get());
    }
}

INSTANTIATE_TEST_SUITE_P(StartUp, StartSequenceTest,
                         ::testing::Values(StartCase{"fresh_install", std::nullopt, true, 1},
                                           StartCase{"lost_the_first_level", 0, true, 1},
                                           StartCase{"three_levels_won", 3, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
