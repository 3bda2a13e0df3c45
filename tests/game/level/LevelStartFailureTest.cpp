/*
 * Checks that a level that cannot start says so at once, leaves no objects or pending start behind
 * and does not spoil the next start. Each case breaks the setup for the second level in one way,
 * starts it, compares the recorded and logged reason word for word, then mends the setup and
 * starts again.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/core/PlayerPrefs.h"
#include "tests/game/level/MiniGame.h"

namespace {

struct FailureCase {
    const char* name;
    std::function<void(MiniGame&)> breakLevel2;
    const char* failure;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelStartFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    LevelStartFailureTest() : game(3) { game.RunFor(0.5f); }

    MiniGame game;
};

TEST_P(LevelStartFailureTest, AFailedStartIsRecordedAtOnceAndTheNextStartClearsIt) {
    const FailureCase& c = GetParam();
    GridManager& grid = game.grid();
    // The fault comes before the object count and the start, so an extra object afterwards is left
    // over from the failed start.
    c.breakLevel2(game);
    const std::size_t objects = game.scene.ObjectCount();
    engine::LogCapture log;
    PlayerPrefs::SetInt("CurrentLevel", 1);
    grid.Init();
    game.Tick(2);

    EXPECT_TRUE(grid.LevelStartFailed());
    EXPECT_EQ(grid.levelStartFailure, c.failure);
    EXPECT_FALSE(grid.LevelStarting()) << "nothing is left waiting";
    std::vector<std::string> errors = log.Errors();
    // The level-event trail logs its start line as an error too.
    std::erase_if(errors, [](const std::string& line) { return line.starts_with("Send Event Start"); });
    EXPECT_EQ(errors, std::vector<std::string>{c.failure});
    EXPECT_EQ(game.scene.ObjectCount(), objects) << "no half-built level is left behind";
    // Longer than the two seconds or so a good start takes, so a start still under way would have
    // finished.
    game.RunFor(3.0f);
    EXPECT_FALSE(grid.levelStartFinished);

    // Undoes whichever fault the case made: level 2 borrows the first level's template, and the
    // list is filled again from the levels that content still owns.
    game.content.levels[1]->levelObject = game.content.levels[0]->levelObject;
    grid.levelList.assign({game.content.levels[0].get(), game.content.levels[1].get()});
    game.StartLevel(1);
    EXPECT_TRUE(grid.levelStartFinished);
    EXPECT_FALSE(grid.LevelStartFailed());
    EXPECT_TRUE(grid.levelStartFailure.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelStartFailureTest,
    ::testing::Values(
        FailureCase{"no_level_template", [](MiniGame& g) { g.content.levels[1]->levelObject = nullptr; },
                    "level 2 ('level2') could not start: it has no level template"},
        FailureCase{
            "a_template_without_a_level",
            [](MiniGame& g) { g.content.levels[1]->levelObject = &g.content.TemplateNamed("level:bare"); },
            "level 2 ('level2') could not start: its template 'level:bare' builds no LevelObject"},
        FailureCase{"no_levels", [](MiniGame& g) { g.grid().levelList.clear(); },
                    "level 2 could not start: the level list is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
