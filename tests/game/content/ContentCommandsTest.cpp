/*
 * Runs the mergefront program's validate and roster commands on a content folder and checks exit
 * codes, output and the files left behind. Tests edit a JSON file to break or change the content,
 * run the program, then read its output or the folder. Refusals are expected to exit with 2.
 * Roster tests go through records.json, which export writes and import reads back into
 * roster.json.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game/content/GameContent.h"
#include "tests/game/content/ContentFolder.h"
#include "testsupport/Program.h"

namespace {

class ContentCommandsTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so a missing binary shows as
    // this one message and not as a string of failed commands.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(MERGEFRONT_BINARY)) << "build the mergefront program first";
    }

    ContentFolder folder;
};

TEST_F(ContentCommandsTest, ValidatePrintsASummaryOrEveryViolation) {
    testsupport::ProgramRun valid = testsupport::RunMergefrontOn(folder.Path(), "validate");
    EXPECT_EQ(valid.exitCode, 0) << valid.output;
    EXPECT_NE(valid.output.find("content is valid (7 unit types, 30 levels"), std::string::npos)
        << valid.output;

    folder.Edit("levels.json", [](Json& d) {
        d["levels"][4]["moves"] = 0;
        d["levels"][6]["reward"] = -5;
    });
    // Here the folder is also named as an argument of validate, and the output must be the two
    // lines alone, in level order, with no summary.
    testsupport::ProgramRun broken =
        testsupport::RunMergefrontOn(folder.Path(), "validate '" + folder.Path() + "'");
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_EQ(broken.output,
              "levels.json: /levels/4/moves: moves 0 is outside 1..50\n"
              "levels.json: /levels/6/reward: reward -5 is outside 0..100000\n");
}

// Every file of the folder with its text: what a run must leave as it found it.
std::map<std::string, std::string> Snapshot(const ContentFolder& folder) {
    // Names are kept relative to the folder and directories get an entry too, so comparing two
    // snapshots shows a file added, removed or rewritten, and also a new empty directory.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const std::string name = entry.path().lexically_relative(folder.Path()).string();
        files[name] = entry.is_regular_file() ? folder.Text(name) : "(not a file)";
    }
    return files;
}

// One way to break a folder and the message it must produce. The test appends a line end to
// expected, so the message has to finish its line, while further problems may stand on other
// lines.
struct ValidateCase {
    const char* name;
    std::function<void(const ContentFolder&)> breakIt;
    std::string expected;  // one line of the output
};

TEST_F(ContentCommandsTest, ValidateRefusesWhatWouldNotPlayNamingFilePointerAndRuleAndChangesNothing) {
    // The first outline visits the same four corners twice in its eight points. The second case
    // moves a piece's cell to (1, -3) while the step lights (1, -2). The third adds a key that
    // differs from a known one in its capital letter alone.
    const ValidateCase cases[] = {
        {"a ground traced twice",
         [](const ContentFolder& f) {
             f.Edit("boards.json", [](Json& d) {
                 d["levelTemplates"][2]["ground"] =
                     Json::parse("[[-6,-6],[6,-6],[6,13],[-6,13],[-6,-6],[6,-6],[6,13],[-6,13]]");
             });
         },
         "boards.json: /levelTemplates/2/ground: the ground outline has edges that cross each other; it must "
         "be a "
         "simple polygon, whose edges meet only at the corners they share"},
        {"a tutorial piece in range that lights another shape",
         [](const ContentFolder& f) {
             f.Edit("pieces.json", [](Json& d) { d["pieces"][1]["cells"] = Json::parse("[[0,0],[1,-3]]"); });
         },
         "tutorial.json: /tutorialInfo/0/tutorialData/0/spawnBlockSystem: piece \"domino_h\" lights cells of "
         "another "
         "shape on board \"small_5x5\": block 1 at (1, -3) lights the cell at (1, -2), so the step cannot be "
         "played "
         "onto its lit cells"},
        {"a recased key",
         [](const ContentFolder& f) {
             f.Edit("roster.json", [](Json& d) { d["characters"][2]["Kind"] = "archer"; });
         },
         "roster.json: /characters/2/Kind: unknown key \"Kind\"; did you mean \"kind\"?"},
        {"a NUL and garbage after the document",
         [](const ContentFolder& f) {
             f.WriteText("formations.json", "{\"forms\": []}\n" + std::string(1, '\0') + "x");
         },
         "formations.json: line 2, column 1: a NUL byte, which JSON text never holds"},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case keeps one breakage from showing up in the next case's
        // output.
        ContentFolder broken;
        c.breakIt(broken);
        const auto before = Snapshot(broken);
        testsupport::ProgramRun run = testsupport::RunMergefrontOn(broken.Path(), "validate");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.expected + "\n"), std::string::npos) << run.output;
        EXPECT_EQ(Snapshot(broken), before);
    }
}

TEST_F(ContentCommandsTest, ValidateListsEveryProblemOnceUpToThreeHundredAndCountsTheRest) {
    // Fourteen unknown keys per level, extra0 to extra13, push the count past the limit: 30 levels
    // give 420 problems, so 300 are listed and a closing line, the 301st, reports 120 more.
    folder.Edit("levels.json", [](Json& d) {
        for (Json& level : d["levels"])
            for (int k = 0; k < 14; ++k) level["extra" + std::to_string(k)] = k;
    });
    const auto before = Snapshot(folder);
    testsupport::ProgramRun run = testsupport::RunMergefrontOn(folder.Path(), "validate");
    EXPECT_EQ(run.exitCode, 2);
    const std::size_t levels = Json::parse(folder.Text("levels.json"))["levels"].size();
    const std::size_t all = levels * 14;
    // With 300 problems or fewer there would be no rest to count, and with fewer the unsigned
    // subtraction below would wrap.
    ASSERT_GT(all, 300u);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 301) << run.output;
    EXPECT_NE(run.output.find("levels.json: /levels/0/extra0: unknown key \"extra0\""), std::string::npos);
    EXPECT_TRUE(run.output.ends_with("... and " + std::to_string(all - 300) + " more problems (" +
                                     std::to_string(all) + " in all)\n"))
        << run.output.substr(run.output.size() - 200);
    EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(ContentCommandsTest, ValidatePlayPlaysEveryShippedLevelToItsEndAndLeavesTheFolderAsItWas) {
    const auto before = Snapshot(folder);
    testsupport::ProgramRun run = testsupport::RunMergefrontOn(folder.Path(), "validate --play");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The search text spans the end of the summary and the play result, so both have to stand on
    // one line in this order.
    EXPECT_NE(run.output.find("draw tables); every level plays to its end\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(ContentCommandsTest, ExportedRecordsImportBackWithoutChangingTheRoster) {
    const std::string before = folder.Text("roster.json");
    const std::string records = folder.File("records.json");
    testsupport::ProgramRun exported =
        testsupport::RunMergefrontOn(folder.Path(), "roster export '" + records + "'");
    ASSERT_EQ(exported.exitCode, 0) << exported.output;

    testsupport::ProgramRun imported =
        testsupport::RunMergefrontOn(folder.Path(), "roster import '" + records + "'");
    EXPECT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_EQ(folder.Text("roster.json"), before) << "same stats, same file: fields, order and layout kept";
}

TEST_F(ContentCommandsTest, ImportRewritesTheStatsOfTheMatchedTypesOnly) {
    const std::string records = folder.File("records.json");
    ASSERT_EQ(testsupport::RunMergefrontOn(folder.Path(), "roster export '" + records + "'").exitCode, 0);
    folder.Edit("records.json", [](Json& d) {
        // A copy, not a reference: the array it comes from is replaced below by one that holds
        // this record alone.
        Json lancer = d["characters"][1];
        lancer["upgradeData"][4]["upgradeHealth"] = 999;
        lancer["attackDelay"] = 1.25;
        d["characters"] = Json::array({lancer});
    });

    testsupport::ProgramRun imported =
        testsupport::RunMergefrontOn(folder.Path(), "roster import '" + records + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    std::vector<ContentError> errors;
    // Loading the folder again shows that the rewritten roster still passes as content, besides
    // giving typed access to its values.
    const auto content = GameContent::Load(folder.Path(), errors);
    ASSERT_TRUE(content);
    const CharacterData& lancer = *content->roster[1];
    EXPECT_EQ(lancer.c_name, "Lancer");
    EXPECT_EQ(lancer.upgradeData[4].upgradeHealth, 999);
    EXPECT_FLOAT_EQ(lancer.AttackDelay, 1.25f);
    EXPECT_EQ(lancer.upgradeData[0].characterSprites[0], "lancer_blue") << "fields the records lack are kept";
    // Type 0 has no record in the cut-down file, so its table must stand as it was.
    EXPECT_EQ(content->roster[0]->upgradeData[1].upgradeCost, 300);
}

TEST_F(ContentCommandsTest, RejectedImportsNameTheRecordAndFieldAndChangeNothing) {
    struct Case {
        const char* why;
        const char* records;
        const char* expected;
    };
    const Case cases[] = {
        {"a mistyped field",
         R"({"characters": [{"id": 0, "mergeCountRequired": 2, "level": 1, "defaultHealth": 100, "damage": 10,
             "chaseSpeed": "fast", "shootingRange": 1.2, "attackDelay": 1.0,
             "upgradeData": [{"upgradeCost": 0, "upgradeHealth": 100, "upgradeDamage": 10}]}]})",
         "/characters/0/chaseSpeed: expected a number, found \"fast\""},
        {"stats that are not the table's",
         R"({"characters": [{"id": 0, "mergeCountRequired": 2, "level": 1, "defaultHealth": 90, "damage": 10,
             "chaseSpeed": 3.0, "shootingRange": 1.2, "attackDelay": 1.0,
             "upgradeData": [{"upgradeCost": 0, "upgradeHealth": 100, "upgradeDamage": 10}]}]})",
         "/characters/0/defaultHealth: 90 differs from upgradeHealth 100 of level 1"},
        {"an id of no type",
         R"({"characters": [{"id": 42, "mergeCountRequired": 2, "level": 1, "defaultHealth": 100, "damage": 10,
             "chaseSpeed": 3.0, "shootingRange": 1.2, "attackDelay": 1.0,
             "upgradeData": [{"upgradeCost": 0, "upgradeHealth": 100, "upgradeDamage": 10}]}]})",
         "/characters/0/id: no unit type of the roster has id 42"},
        {"stats that break the content",
         R"({"characters": [{"id": 0, "mergeCountRequired": 2, "level": 1, "defaultHealth": 100, "damage": 10,
             "chaseSpeed": -3.0, "shootingRange": 1.2, "attackDelay": 1.0,
             "upgradeData": [{"upgradeCost": 0, "upgradeHealth": 100, "upgradeDamage": 10}]}]})",
         "roster.json: /characters/0/chaseSpeed: chaseSpeed -3.0 is outside 2..10"},
        {"malformed JSON", "{\"characters\": [\n  {\"id\": 0,,\n", "line 2, column 12: syntax error"},
    };
    // One reading serves all cases, because a refused import must leave the roster alone;
    // records.json is overwritten for the next case.
    const std::string before = folder.Text("roster.json");
    for (const Case& c : cases) {
        folder.WriteText("records.json", c.records);
        testsupport::ProgramRun imported = testsupport::RunMergefrontOn(
            folder.Path(), "roster import '" + folder.File("records.json") + "'");
        EXPECT_EQ(imported.exitCode, 2) << c.why << "\n" << imported.output;
        EXPECT_NE(imported.output.find(c.expected), std::string::npos) << c.why << "\n" << imported.output;
        EXPECT_EQ(folder.Text("roster.json"), before) << c.why;
    }
}

TEST_F(ContentCommandsTest, AnExportIntoAMissingFolderIsRefusedBeforeItStarts) {
    testsupport::ProgramRun exported = testsupport::RunMergefrontOn(
        folder.Path(), "roster export '" + folder.File("missing/records.json") + "'");
    EXPECT_EQ(exported.exitCode, 2);
    EXPECT_NE(exported.output.find("cannot export: the folder " + folder.File("missing") + " does not exist"),
              std::string::npos)
        << exported.output;
    // The refusal must not create the folder either, or a mistyped path would leave an empty
    // directory behind.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

}  // namespace
