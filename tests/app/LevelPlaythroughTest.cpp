/*
 * Checks how app::LevelPlaythrough turns single-level simulator runs into content errors, with a
 * fake in place of the simulator. FakeSim picks its behaviour from the level number in its
 * arguments, Play runs it on the real content's levels, and a level that misbehaves lands in the
 * fixture's error list. Play returns whether the playthrough got to its end, not whether the
 * levels passed.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LevelPlaythrough.h"
#include "game/content/GameContent.h"
#include "testsupport/RealContent.h"

namespace {

// Stands in for `mergefront sim --level N --seed 1 --levels 1`: level 2 logs an error line and ends,
// level 3 never ends (the simulator's hang guard), every other level plays cleanly.
int FakeSim(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    // The words are program, sim, --level, N, so index 3 is the level number; at() throws on a
    // shorter call.
    const std::string level = arguments.at(3);
    std::fprintf(stderr, "[10:00:00.000] [warning] bot: the game sent piece 'piece:single' home\n");
    // The exit code stays 0 here, so the logged line alone has to give the level away.
    if (level == "2") std::fprintf(stderr, "[10:00:01.000] [error] level 'level 2': no mesh\n");
    if (level == "3") {
        std::fprintf(stderr, "mergefront sim: level 3 has not ended after 3600 simulated seconds\n");
        return 1;
    }
    return 0;
}

class LevelPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(content) << error; }

    // Declared before content, whose initializer fills it.
    std::string error;
    const std::unique_ptr<GameContent> content = testsupport::RealContent::Load(error);
    std::vector<ContentError> errors;
};

// The paths count from 0, so level 2 is reported at /levels/1. The warning that each run prints
// must yield no entry.
TEST_F(LevelPlaythroughTest, NamesEachLevelThatDoesNotEndOrLogsAnErrorInLevelOrder) {
    ASSERT_TRUE(app::LevelPlaythrough(FakeSim, 4).Play(*content, errors, [] { return false; }));
    std::vector<std::string> lines;
    for (const ContentError& e : errors) lines.push_back(e.ToString());
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "levels.json: /levels/1: level 2 does not play: it logged an error: [10:00:01.000] "
                  "[error] level 'level 2': no mesh",
                  "levels.json: /levels/2: level 3 does not play: it did not end: mergefront sim: level 3 "
                  "has not ended after 3600 simulated seconds"}));
}

TEST_F(LevelPlaythroughTest, AStopRequestEndsThePlaythroughUnfinished) {
    EXPECT_FALSE(app::LevelPlaythrough(FakeSim, 2).Play(*content, errors, [] { return true; }));
}

}  // namespace
