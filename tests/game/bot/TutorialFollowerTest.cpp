#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"
#include "testsupport/RealContent.h"

namespace {

using Json = nlohmann::ordered_json;

// A step that deals the player a piece but shows no hand leaves the bot to read the step: after a
// while it drops the piece where the step's placement allows, and the script goes on to its end.
TEST(TutorialFollowerTest, AStepThatLightsNoCellsIsPlayedByItsPlacementAndTheScriptGoesOn) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    std::string error;
    const std::unique_ptr<GameContent> content = testsupport::RealContent::Load(error);
    ASSERT_NE(content, nullptr) << error;
    ASSERT_FALSE(content->tutorials.empty());
    TutorialData& deal = content->tutorials.front().tutorialData.at(0);
    ASSERT_EQ(deal.placementType, PlacementType::Empty) << "the case below reads the first drop as a deploy";
    deal.isHand = false;
    deal.isLine = false;

    SimRunner::Options options;
    options.seed = 3;
    const SimRunner::Result run = SimRunner(*content, options).Run(std::make_unique<engine::MemoryPrefs>());
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const Json& level = run.document["levels"].at(0);
    EXPECT_EQ(level["result"], "won");
    const int steps = static_cast<int>(content->tutorials.front().tutorialData.size());
    ASSERT_FALSE(level["tutorial"].empty());
    EXPECT_EQ(level["tutorial"].back()["step"], steps - 1) << "the script reached its final battle";

    const Json* firstDrop = nullptr;
    for (const Json& turn : level["turns"]) {
        if (turn["side"] == "Player") {
            firstDrop = &turn;
            break;
        }
    }
    ASSERT_NE(firstDrop, nullptr);
    ASSERT_FALSE((*firstDrop)["cells"].empty());
    for (const Json& cell : (*firstDrop)["cells"]) {
        EXPECT_TRUE(level["board"]["cells"].at(cell.get<std::size_t>())["block"].is_null())
            << "cell " << cell << " was empty, as the step's placement asks";
    }
}

}  // namespace
