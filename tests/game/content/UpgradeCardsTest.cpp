/*
 * Checks the rules that tie the upgrade cards to the roster and to the first level's reward. Each
 * fault edits one JSON file of a fresh content folder and expects the load to be refused with the
 * given message. A separate test loads the unedited folder, compares the cards with the roster,
 * then breaks the same folder and runs the program's validate command on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "game/content/ContentError.h"
#include "game/content/GameContent.h"
#include "testsupport/Program.h"

namespace {

// The upgrade panel's cards as authored, and the first purchase a new player is shown.
struct CardFault {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // The file that is edited, which need not be the one the message names: a dearer first upgrade
    // in roster.json is reported against the reward in levels.json.
    const char* file;
    // Changes the parsed document in place, before the folder is loaded.
    std::function<void(Json&)> edit;
    const char* expected;
};

class UpgradeCardsTest : public ::testing::TestWithParam<CardFault> {};

TEST_P(UpgradeCardsTest, IsRefusedNamingFilePathAndRule) {
    ContentFolder folder;
    folder.Edit(GetParam().file, GetParam().edit);
    EXPECT_TRUE(folder.RefusedWith(GetParam().expected));
}

// The two reward cases sit one coin either side of the authored 300: a cost of 301 against a
// reward of 300, and a cost of 300 against a reward of 299. A reward equal to the cost is
// therefore accepted.
INSTANTIATE_TEST_SUITE_P(
    Faults, UpgradeCardsTest,
    ::testing::Values(
        CardFault{"UnknownUnitType", "upgrades.json", [](Json& d) { d["cards"][2]["type"] = "Pikeman"; },
                  "upgrades.json: /cards/2/type: \"Pikeman\" is not a unit type of roster.json"},
        CardFault{"TypeTwice", "upgrades.json", [](Json& d) { d["cards"][3]["type"] = "Lancer"; },
                  "upgrades.json: /cards/3/type: \"Lancer\" has a card already: one card per unit type"},
        CardFault{"TypeWithoutACard", "upgrades.json", [](Json& d) { d["cards"].erase(6); },
                  "upgrades.json: /cards: \"Warlord\" has no card: every unit type can be upgraded"},
        CardFault{"UnknownField", "upgrades.json", [](Json& d) { d["cards"][0]["price"] = 5; },
                  "upgrades.json: /cards/0/price: unknown key \"price\" (known here: type)"},
        CardFault{
            "NegativePrice", "roster.json",
            [](Json& d) { d["characters"][1]["upgradeData"][3]["upgradeCost"] = -40; },
            "roster.json: /characters/1/upgradeData/3/upgradeCost: upgradeCost -40 is outside 0..9999999"},
        CardFault{
            "FirstUpgradeDearerThanLevelOnesReward", "roster.json",
            [](Json& d) { d["characters"][0]["upgradeData"][1]["upgradeCost"] = 301; },
            "levels.json: /levels/0/reward: level 1's reward 300 must cover the first card's first upgrade "
            "(Brawler level 2 costs 301 in roster.json)"},
        CardFault{
            "LevelOnePaysTooLittle", "levels.json", [](Json& d) { d["levels"][0]["reward"] = 299; },
            "levels.json: /levels/0/reward: level 1's reward 299 must cover the first card's first upgrade "
            "(Brawler level 2 costs 300 in roster.json)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeCardsContentTest, TheGamesCardsFollowTheRosterAndValidateNamesABadOne) {
    ContentFolder folder;
    std::vector<ContentError> errors;
    const auto content = GameContent::Load(folder.Path(), errors);
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->upgradeCards.size(), content->roster.size());
    // Compares addresses: a card points at the very object the roster owns, not at an equal copy.
    EXPECT_EQ(content->upgradeCards.front(), content->roster.front().get())
        << "the brawler's card comes first";

    folder.Edit("upgrades.json", [](Json& d) { d["cards"][0]["type"] = "Pikeman"; });
    const testsupport::ProgramRun run = testsupport::RunMergefrontOn(folder.Path(), "validate");
    EXPECT_EQ(run.exitCode, 2);
    // Searches the output for the message instead of comparing all of it, so other text around it
    // does not matter.
    EXPECT_NE(run.output.find("upgrades.json: /cards/0/type: \"Pikeman\" is not a unit type of roster.json"),
              std::string::npos)
        << run.output;
}

}  // namespace
