#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/level/LevelSO.h"
#include "game/sim/SimRunner.h"
#include "testsupport/RealContent.h"

namespace {

struct BrokenLevelCase {
    const char* name;
    int firstLevel;  // SimRunner::Options::level; 0 is a first launch, which starts level 1 by itself
    std::size_t broken;
    std::size_t levelsPlayed;
};

void PrintTo(const BrokenLevelCase& c, std::ostream* os) {
    *os << c.name;
}

class SimLevelStartFailureTest : public ::testing::TestWithParam<BrokenLevelCase> {};

// The level start gives up on a level without a template; the run ends there, naming the level,
// instead of stepping on until its time cap.
TEST_P(SimLevelStartFailureTest, ARunEndsAtOnceOnALevelThatCannotStart) {
    const BrokenLevelCase& c = GetParam();
    std::string error;
    std::unique_ptr<GameContent> content = testsupport::RealContent::Load(error);
    ASSERT_NE(content, nullptr) << error;
    LevelSO& broken = *content->levels.at(c.broken);
    broken.levelObject = nullptr;

    SimRunner::Options options;
    options.level = c.firstLevel;
    options.levels = 3;
    const SimRunner::Result result =
        SimRunner(*content, options).Run(std::make_unique<engine::MemoryPrefs>());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.error, "level " + std::to_string(c.broken + 1) + " ('" + broken.name +
                                "') could not start: it has no level template");
    EXPECT_EQ(result.document["levels"].size(), c.levelsPlayed);
}

INSTANTIATE_TEST_SUITE_P(Levels, SimLevelStartFailureTest,
                         ::testing::Values(BrokenLevelCase{"the_first_launchs_own_level", 0, 0, 0},
                                           BrokenLevelCase{"a_level_of_the_run", 2, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
