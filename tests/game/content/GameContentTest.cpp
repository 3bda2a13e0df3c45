/*
 * Checks the rules that loading applies to the game's content, first on the real files and then on
 * damaged copies. The parameterised tests share a pattern: a case holds a function that damages a
 * ContentFolder and the message expected, and the test loads the folder and searches the reported
 * messages for that text. Set and Change build such functions and delay the edit until the test
 * runs. Some other tests compare the full list of errors, to pin down its order or to show that
 * one fault causes no further messages. The last test checks where a board puts its cells.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "game/content/ContentDocuments.h"
#include "game/content/GameContent.h"
#include "game/content/KeyValidator.h"
#include "tests/game/content/ContentFolder.h"
#include "testsupport/RealContent.h"

namespace {

// Turns errors into the one-line form in which the cases are written, keeping their order, which
// some tests compare.
std::vector<std::string> Messages(const std::vector<ContentError>& errors) {
    std::vector<std::string> lines;
    for (const ContentError& error : errors) lines.push_back(error.ToString());
    return lines;
}

// Puts each message on its own line for the output of a failed check; no messages give an empty
// string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(GameContentTest, TheGamesContentLoadsWithoutErrors) {
    std::vector<ContentError> errors;
    const auto content = GameContent::Load(testsupport::RealContent::Dir(), errors);
    ASSERT_TRUE(content) << Joined(Messages(errors));
    // Getting content back is not enough here: the list of errors has to be empty as well.
    EXPECT_TRUE(errors.empty());
}

// The design targets of the first release that the data must keep.
TEST(GameContentTest, TheGamesContentMeetsTheReleaseTargets) {
    std::vector<ContentError> errors;
    const auto content = GameContent::Load(testsupport::RealContent::Dir(), errors);
    // The checks below read through `content`, so a failed load has to end the test here.
    ASSERT_TRUE(content) << Joined(Messages(errors));

    // Fatal, because entries are read by index from here on.
    ASSERT_GE(content->roster.size(), 6u);
    const CharacterData& brawler = *content->roster[0];
    EXPECT_EQ(brawler.id, 0);
    EXPECT_EQ(brawler.kind, UnitKind::Soldier);
    ASSERT_GE(brawler.upgradeData.size(), 2u);
    EXPECT_EQ(brawler.upgradeData[1].upgradeCost, 300) << "the tutorial spends exactly this";
    std::set<UnitKind> kinds;
    for (const auto& data : content->roster) {
        kinds.insert(data->kind);
        EXPECT_EQ(data->upgradeData.size(), 10u) << data->c_name;
    }
    // A set holds each kind once, so this asks for a soldier, a spearman and an archer among the
    // types, however many types there are.
    EXPECT_EQ(kinds.size(), 3u);

    ASSERT_GE(content->levels.size(), 30u);
    EXPECT_EQ(content->levels[0]->moves, 3);
    // The reward of level 1 alone has to cover the brawler's upgrade of 300.
    EXPECT_GE(content->levels[0]->reward, brawler.upgradeData[1].upgradeCost);
    for (std::size_t i = 0; i < content->levels.size(); ++i) {
        // The pattern below counts levels from 1, so index 9 is level 10.
        const int number = static_cast<int>(i) + 1;
        // Tens are tested before fives because a multiple of 10 is also one of 5: level 10 is
        // SuperHard, 5 and 15 are Hard, and 7 is Easy. In the other order no level would be
        // SuperHard.
        const LevelSO::Hardness expected = number % 10 == 0  ? LevelSO::Hardness::SuperHard
                                           : number % 5 == 0 ? LevelSO::Hardness::Hard
                                                             : LevelSO::Hardness::Easy;
        EXPECT_EQ(content->levels[i]->hardness, expected) << "level " << number;
        EXPECT_GE(content->levels[i]->moves, 3);
        EXPECT_LE(content->levels[i]->moves, 8);
    }

    std::set<std::pair<int, int>> sizes;
    bool holes = false;
    for (const BoardDef& board : content->boards) {
        // Columns come first in the pair, so {5, 7} is a board of 5 columns and 7 rows, and one of
        // 7 columns and 5 rows would not count for it.
        sizes.emplace(board.columns, board.rows);
        // One board with holes is enough, so the flag stays set once it has been raised.
        holes = holes || !board.holes.empty();
    }
    EXPECT_TRUE(sizes.contains({5, 5}) && sizes.contains({6, 6}) && sizes.contains({5, 7}));
    EXPECT_TRUE(holes);

    ASSERT_GE(content->formations.forms.size(), 6u);
    for (const Formations::Form& form : content->formations.forms) {
        EXPECT_GE(form.dataList.size(), 4u);
        EXPECT_LE(form.dataList.size(), 8u);
        const auto players = std::count_if(form.dataList.begin(), form.dataList.end(),
                                           [](const Formations::Data& d) { return d.id == 0; });
        // Doubling the count instead of halving the size also refuses an odd total: 3 of 7 gives 6
        // against 7, while 7 / 2 would round down to 3 and pass.
        EXPECT_EQ(players * 2, static_cast<long>(form.dataList.size())) << "both sides start even";
    }
}

TEST(GameContentTest, ReferencesResolveToTheNamedTemplatesAndAssets) {
    std::vector<ContentError> errors;
    const auto content = GameContent::Load(testsupport::RealContent::Dir(), errors);
    ASSERT_TRUE(content);

    const LevelSO& first = *content->levels[0];
    // The JSON files give bare names such as "meadow"; a template is looked up with its sort in
    // front, as level:, piece: or unit:.
    EXPECT_EQ(first.levelObject, content->FindTemplate("level:meadow"));
    // The board is reached through the level's template and not from the level itself, so this
    // follows two links.
    ASSERT_TRUE(content->BoardOf(first.levelObject));
    EXPECT_EQ(content->BoardOf(first.levelObject)->name, "small_5x5");
    EXPECT_EQ(first.playerSpawnableBlocks.at(0), content->FindTemplate("piece:single"));
    // Goes back from the template to its piece, so the link is checked in both directions.
    EXPECT_EQ(content->PieceOf(first.AiSpawnableBlocks.at(1)), content->FindPiece("domino_h"));

    const CharacterData& brawler = *content->roster[0];
    EXPECT_EQ(brawler.Character, content->FindTemplate("unit:Brawler"));
    // roster.json has no defaultHealth key of its own; the loaded value has to match the health of
    // the first entry in upgradeData.
    EXPECT_EQ(brawler.defaultHealth, brawler.upgradeData[0].upgradeHealth);
    EXPECT_EQ(brawler.upgradeData[0].characterSprites[1], "brawler_red");
    ASSERT_TRUE(first.probabilityContainer);
    // Compares addresses: the table has to point at the roster's own entry and not at a copy of
    // it.
    EXPECT_EQ(first.probabilityContainer->allCharacters.at(0), &brawler);
    EXPECT_EQ(first.probabilityContainer->container.at(1).characters.at(1), content->roster[1]->Character);
}

// One way to damage the folder and the message it must cause. The expected text is the complete
// message with file, place and rule, since the test compares whole strings.
struct BrokenCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must not repeat within one group. The same name in two groups, such as unknown_unit_type, is
    // fine because the group's name goes in front.
    const char* name;
    std::function<void(const ContentFolder&)> breakIt;
    std::string expected;
};

// One change to one file of the real content.
std::function<void(const ContentFolder&)> Set(const char* file, const char* pointer, Json value) {
    // Captures copies, because the test calls the function long after Set has returned. `file` and
    // `pointer` are copied as bare pointers, so callers pass string literals.
    return [=](const ContentFolder& folder) {
        // A pointer to a member that does not exist adds it. The unknown key cases use this:
        // /boards/1/colums becomes a new key beside the real one.
        folder.Edit(file, [&](Json& document) { document[Json::json_pointer(pointer)] = value; });
    };
}

std::function<void(const ContentFolder&)> Change(const char* file, std::function<void(Json&)> change) {
    // For damage that a single assignment cannot express, such as erasing a member or swapping
    // two.
    return [=](const ContentFolder& folder) { folder.Edit(file, change); };
}

// Has no members of its own; it ties the cases to the test below, so that several groups of cases
// can share that one test.
class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, IsRefusedWithTheFilePointerAndRule) {
    ContentFolder folder;
    GetParam().breakIt(folder);
    std::vector<ContentError> errors;
    // Not fatal, so that a folder which loads by mistake still prints the message that was
    // expected.
    EXPECT_FALSE(GameContent::Load(folder.Path(), errors));
    const std::vector<std::string> messages = Messages(errors);
    // The expected message has to be in the list, but others may stand beside it, since one change
    // can break several rules.
    EXPECT_NE(std::find(messages.begin(), messages.end(), GetParam().expected), messages.end())
        << "expected: " << GetParam().expected << "\nreported:\n"
        << Joined(messages);
}

// Shared by the two cases whose outlines cross or repeat themselves.
constexpr const char* kNotSimple =
    "the ground outline has edges that cross each other; it must be a simple polygon, whose edges meet only "
    "at "
    "the corners they share";

// Reaches from -3 to 3 along its second axis, 7 cells in all, so a board of 5 by 5 has no place
// for it.
const Json kTall7 = Json::parse(R"({"name": "tall7", "cells": [[0,0],[0,-3],[0,3]]})");

// Cells are checked against the board that the message names. They count from 0, so 41 is beyond
// small_5x5, whose 25 cells end at 24, while cell 5 exists on ring_6x6 but is a hole. The owner
// may be 0 or 1. When two blocks share a cell, the message points at the later one and gives the
// earlier one in brackets.
INSTANTIATE_TEST_SUITE_P(
    Formations, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"one_formation",
                   Change("formations.json",
                          [](Json& d) {
                              // A copy and not a reference, because the next line replaces the
                              // array it comes from.
                              const Json first = d["forms"][0];
                              d["forms"] = Json::array();
                              // Leaves one formation, one short of the minimum of 2.
                              d["forms"].push_back(first);
                          }),
                   "formations.json: /forms: formation count 1 is outside 2..1000"},
        BrokenCase{
            "cell_beyond_a_board", Set("formations.json", "/forms/3/dataList/0/cellIndex", 41),
            "formations.json: /forms/3/dataList/0/cellIndex: 41 is not a cell of board \"small_5x5\" (25 "
            "cells)"},
        BrokenCase{"cell_on_a_hole", Set("formations.json", "/forms/1/dataList/0/cellIndex", 5),
                   "formations.json: /forms/1/dataList/0/cellIndex: 5 is a hole of board \"ring_6x6\""},
        BrokenCase{"owner_of_neither_side", Set("formations.json", "/forms/2/dataList/1/id", 2),
                   "formations.json: /forms/2/dataList/1/id: owner 2 is outside 0..1"},
        BrokenCase{"two_blocks_on_one_cell", Set("formations.json", "/forms/0/dataList/1/cellIndex", 6),
                   "formations.json: /forms/0/dataList/1/cellIndex: cell 6 already holds a block of this "
                   "formation (/forms/0/dataList/0)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The probabilities of a row are upper bounds that may not fall, not separate shares, so {60, 50,
// 100} fails at index 1. Adjusters are added to the bounds and the sums may not fall either: 15
// and -30 turn bounds of 80 and 100 into 95 and 70. A row needs as many types and adjusters as
// bounds, and a table needs a row for each unit type. The first type and the first row have rules
// of their own, so that something can be drawn from the first level on.
INSTANTIATE_TEST_SUITE_P(
    DrawTables, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"bound_above_100", Set("draws.json", "/tables/0/container/1/probabilities/1", 101),
                   "draws.json: /tables/0/container/1/probabilities/1: bound 101 is outside 0..100"},
        BrokenCase{
            "decreasing_bounds", Set("draws.json", "/tables/0/container/2/probabilities", {60, 50, 100}),
            "draws.json: /tables/0/container/2/probabilities/1: bound 50 is below the one before it (60)"},
        BrokenCase{
            "decreasing_adjusted_bounds", Set("draws.json", "/tables/0/container/1/adjuster", {15, -30}),
            "draws.json: /tables/0/container/1/adjuster/1: adjusted bound 70 is below the one before it "
            "(95)"},
        BrokenCase{"fewer_types_than_bounds",
                   Set("draws.json", "/tables/0/container/2/characters", {"Brawler", "Lancer"}),
                   "draws.json: /tables/0/container/2/characters: 2 unit types for 3 probabilities"},
        BrokenCase{"fewer_adjusters_than_bounds", Set("draws.json", "/tables/1/container/3/adjuster", {0}),
                   "draws.json: /tables/1/container/3/adjuster: 1 adjusters for 4 probabilities"},
        BrokenCase{"a_stage_without_its_row",
                   Change("draws.json", [](Json& d) { d["tables"][2]["container"].erase(6); }),
                   "draws.json: /tables/2/container: 6 rows for 7 unit types; every stage needs its row"},
        BrokenCase{
            "first_type_is_not_id_0",
            Change("draws.json",
                   [](Json& d) {
                       // Both names still exist, so it is their order that is refused: the type
                       // with id 1 now stands first.
                       std::swap(d["tables"][0]["allCharacters"][0], d["tables"][0]["allCharacters"][1]);
                   }),
            "draws.json: /tables/0/allCharacters/0: \"Lancer\" has id 1; the first type must be the one "
            "with id 0, which is always unlocked"},
        BrokenCase{
            "row_0_not_from_the_first_level", Set("draws.json", "/tables/0/container/0/level", 2),
            "draws.json: /tables/0/container/0/level: row 0 has level 2; it must be 0, so that a type is "
            "drawable from the first level"},
        BrokenCase{"unknown_unit_type", Set("draws.json", "/tables/0/container/1/characters/1", "Lancr"),
                   "draws.json: /tables/0/container/1/characters/1: no unit type named \"Lancr\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Ids and names must be unique, and names must also stay clear of the preference keys. A name may
// not equal a fixed key such as Coins, start with a key stem such as _LEVELATT, or equal another
// type's lock key; that of Knight is the name followed by lock, so Knightlock collides with it.
// Changing id 0 to 7 leaves no type that is always unlocked. For a repeated id or name, the
// message points at the later entry and names the earlier one.
INSTANTIATE_TEST_SUITE_P(
    Roster, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"repeated_id", Set("roster.json", "/characters/2/id", 1),
                   "roster.json: /characters/2/id: id 1 is already used by /characters/1"},
        BrokenCase{"repeated_name", Set("roster.json", "/characters/3/c_name", "Lancer"),
                   "roster.json: /characters/3/c_name: \"Lancer\" is already the name of /characters/1"},
        BrokenCase{"name_of_a_fixed_key", Set("roster.json", "/characters/6/c_name", "Coins"),
                   "roster.json: /characters/6/c_name: \"Coins\" collides with the preference key \"Coins\""},
        BrokenCase{"name_with_a_key_stem", Set("roster.json", "/characters/6/c_name", "_LEVELATT7"),
                   "roster.json: /characters/6/c_name: \"_LEVELATT7\" starts with the preference key stem "
                   "\"_LEVELATT\""},
        BrokenCase{
            "name_of_a_lock_key", Set("roster.json", "/characters/6/c_name", "Knightlock"),
            "roster.json: /characters/6/c_name: \"Knightlock\" collides with the lock key of \"Knight\" "
            "(/characters/3)"},
        BrokenCase{"empty_upgrade_table", Set("roster.json", "/characters/4/upgradeData", Json::array()),
                   "roster.json: /characters/4/upgradeData: level count 0 is outside 1..100"},
        BrokenCase{
            "harmless_hits", Set("roster.json", "/characters/2/upgradeData/5/upgradeDamage", 0),
            "roster.json: /characters/2/upgradeData/5/upgradeDamage: upgradeDamage 0 is outside 1..1000000"},
        BrokenCase{"no_type_with_id_0", Set("roster.json", "/characters/0/id", 7),
                   "roster.json: /characters: no unit type has id 0, the type that is always unlocked"},
        BrokenCase{
            "unknown_kind", Set("roster.json", "/characters/1/kind", "wizard"),
            "roster.json: /characters/1/kind: \"wizard\" is not a unit kind (soldier, spearman or archer)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Indices in the messages count from 0, so /levels/4 is the fifth level. A name that refers to
// another file is looked up there, and the message quotes the name that was not found. A missing
// value is reported at the object that lacks it, since the member itself has no place in the
// document, while a value of the wrong type is reported at the value.
INSTANTIATE_TEST_SUITE_P(
    Levels, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"no_moves", Set("levels.json", "/levels/4/moves", 0),
                   "levels.json: /levels/4/moves: moves 0 is outside 1..50"},
        BrokenCase{"unknown_hardness", Set("levels.json", "/levels/9/hardness", "Brutal"),
                   "levels.json: /levels/9/hardness: \"Brutal\" is not a hardness label (Easy, Hard or "
                   "SuperHard)"},
        BrokenCase{"placement_bound_above_100",
                   Set("levels.json", "/levels/3/aiPlacementProbability/merge", 120),
                   "levels.json: /levels/3/aiPlacementProbability/merge: bound 120 is outside 0..100"},
        BrokenCase{"unknown_piece", Set("levels.json", "/levels/2/AiSpawnableBlocks/1", "domino_x"),
                   "levels.json: /levels/2/AiSpawnableBlocks/1: no piece named \"domino_x\""},
        BrokenCase{"unknown_level_template", Set("levels.json", "/levels/0/levelObject", "medow"),
                   "levels.json: /levels/0/levelObject: no level template named \"medow\""},
        BrokenCase{"unknown_draw_table", Set("levels.json", "/levels/5/probabilityContainer", "opener"),
                   "levels.json: /levels/5/probabilityContainer: no draw table named \"opener\""},
        BrokenCase{"nothing_to_offer", Set("levels.json", "/levels/1/playerSpawnableBlocks", Json::array()),
                   "levels.json: /levels/1/playerSpawnableBlocks: piece count 0 is outside 1..100"},
        BrokenCase{"piece_that_fits_nowhere",
                   [](const ContentFolder& folder) {
                       // The piece is added to pieces.json as well, for otherwise the level would
                       // be refused for an unknown name instead of a piece that does not fit.
                       folder.Edit("pieces.json", [](Json& d) { d["pieces"].push_back(kTall7); });
                       folder.Edit("levels.json", [](Json& d) {
                           // Lands behind the two pieces that the level already offers, hence
                           // index 2 in the message.
                           d["levels"][0]["playerSpawnableBlocks"].push_back("tall7");
                       });
                   },
                   "levels.json: /levels/0/playerSpawnableBlocks/2: piece \"tall7\" fits nowhere on board "
                   "\"small_5x5\""},
        BrokenCase{"missing_value", Change("levels.json", [](Json& d) { d["levels"][0].erase("moves"); }),
                   "levels.json: /levels/0: missing \"moves\""},
        BrokenCase{"mistyped_value", Set("levels.json", "/levels/0/moves", "three"),
                   "levels.json: /levels/0/moves: expected a 32-bit integer, found \"three\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Some rules compare two values: cells 1.7 wide overlap at spacing 1.6, and on a board of 36 cells
// the last is 35. The outline with a corner at (0, -2) is dented inwards there and so not convex.
// A ground from -2 to 2 is too narrow for long_5x7: only the middle one of its five columns stays
// inside, so 35 - 7 = 28 cells reach out. Points on the ground are reported as x and z, so a
// castle at {0, 0, 30} appears as (0, 30).
INSTANTIATE_TEST_SUITE_P(
    BoardsAndPieces, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"spacing_off_the_pieces_pitch", Set("boards.json", "/boards/0/spacing", 2.9),
                   "boards.json: /boards/0/spacing: spacing 2.9 is outside 1.5..1.7"},
        BrokenCase{"overlapping_cells", Set("boards.json", "/boards/1/cellSize", 1.7),
                   "boards.json: /boards/1/cellSize: cells 1.7 wide overlap at spacing 1.6"},
        BrokenCase{"hole_off_the_board", Set("boards.json", "/boards/2/holes/3", 36),
                   "boards.json: /boards/2/holes/3: 36 is not a cell of the board (36 cells)"},
        BrokenCase{"no_columns", Set("boards.json", "/boards/0/columns", 0),
                   "boards.json: /boards/0/columns: columns 0 is outside 1..10"},
        BrokenCase{"castle_off_the_ground", Set("boards.json", "/levelTemplates/0/finalPoint", {0, 0, 30}),
                   "boards.json: /levelTemplates/0/finalPoint: (0, 30) lies outside the ground outline"},
        BrokenCase{"ground_not_convex",
                   Set("boards.json", "/levelTemplates/1/ground",
                       Json::parse("[[-6,-6],[6,-6],[0,-2],[6,20],[-6,20]]")),
                   "boards.json: /levelTemplates/1/ground: the ground outline is not a convex polygon"},
        BrokenCase{
            "board_beyond_the_ground",
            Set("boards.json", "/levelTemplates/3/ground", Json::parse("[[-2,-8],[2,-8],[2,22],[-2,22]]")),
            "boards.json: /levelTemplates/3/ground: cell 0 of board \"long_5x7\" reaches outside the ground "
            "outline (28 of 35 cells do)"},
        BrokenCase{"unknown_board", Set("boards.json", "/levelTemplates/2/board", "ring"),
                   "boards.json: /levelTemplates/2/board: no board named \"ring\""},
        BrokenCase{"piece_without_blocks", Set("pieces.json", "/pieces/0/cells", Json::array()),
                   "pieces.json: /pieces/0/cells: block count 0 is outside 1..9"},
        BrokenCase{"two_blocks_of_a_piece_on_one_cell", Set("pieces.json", "/pieces/3/cells/2", {1, 0}),
                   "pieces.json: /pieces/3/cells/2: two blocks on cell (1, 0)"},
        BrokenCase{"repeated_piece_name", Set("pieces.json", "/pieces/5/name", "line3_h"),
                   "pieces.json: /pieces/5/name: \"line3_h\" is already the name of /pieces/4"},
        // Both turn the same way at every corner, as a convex outline does.
        BrokenCase{"ground_traced_twice",
                   Set("boards.json", "/levelTemplates/0/ground",
                       Json::parse("[[-6,-6],[6,-6],[6,13],[-6,13],[-6,-6],[6,-6],[6,13],[-6,13]]")),
                   std::string("boards.json: /levelTemplates/0/ground: ") + kNotSimple},
        BrokenCase{"ground_a_pentagram",
                   Set("boards.json", "/levelTemplates/0/ground",
                       Json::parse("[[0,20],[12,-16],[-19,7],[19,7],[-12,-16]]")),
                   std::string("boards.json: /levelTemplates/0/ground: ") + kNotSimple},
        BrokenCase{
            "ground_too_small_for_a_mesh",
            [](const ContentFolder& folder) {
                folder.Edit("boards.json", [](Json& d) {
                    // A single cell of width 1 around the origin reaches 0.5 each way, so it fits
                    // on the ground set below, which reaches 0.6. Without this the board would be
                    // refused for reaching outside the outline.
                    d["boards"][0]["columns"] = 1;
                    d["boards"][0]["rows"] = 1;
                    d["boards"][0]["cellSize"] = 1;
                    // Moved to the origin for the same reason: the castle, too, must lie within
                    // the small outline.
                    d["levelTemplates"][0]["finalPoint"] = {0, 0, 0};
                    // A square 1.2 wide is little more than two mesh cells of 0.5 across, which
                    // leaves nothing to walk on.
                    d["levelTemplates"][0]["ground"] =
                        Json::parse("[[-0.6,-0.6],[0.6,-0.6],[0.6,0.6],[-0.6,0.6]]");
                });
            },
            "boards.json: /levelTemplates/0/ground: no navigation mesh can be built on the ground outline "
            "(the ground (1 polygons) is too small to walk on at cell size 0.5): the battle could never be "
            "fought"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableContentTest, MalformedJsonNamesTheLineAndColumn) {
    ContentFolder folder;
    // The third line is four spaces, a brace and a comma. The comma in column 6 is the first
    // character that cannot stand where it does.
    folder.WriteText("levels.json", "{\n  \"levels\": [\n    {,\n");
    std::vector<ContentError> errors;
    EXPECT_FALSE(GameContent::Load(folder.Path(), errors));
    ASSERT_EQ(errors.size(), 1u) << Joined(Messages(errors));
    EXPECT_EQ(errors[0].file, "levels.json");
    // Text that cannot be parsed gives no document to point into, so the place is a line and a
    // column.
    EXPECT_EQ(errors[0].pointer, "line 3, column 6");
    EXPECT_NE(errors[0].message.find("syntax error"), std::string::npos) << errors[0].message;
}

TEST(UnreadableContentTest, AMissingFileOrFolderIsNamed) {
    ContentFolder folder;
    std::filesystem::remove(folder.File("draws.json"));
    std::vector<ContentError> errors;
    EXPECT_FALSE(GameContent::Load(folder.Path(), errors));
    // One missing file gives one message, although levels.json refers to the draw tables it would
    // have held.
    ASSERT_EQ(errors.size(), 1u) << Joined(Messages(errors));
    EXPECT_EQ(errors[0].ToString(), "draws.json: cannot open " + folder.File("draws.json"));

    // The next check again asks for exactly one error, so the one from the first load has to go.
    errors.clear();
    EXPECT_FALSE(GameContent::Load(folder.File("nowhere"), errors));
    ASSERT_EQ(errors.size(), 1u);
    // With no folder there is no content file to name, so the message starts with the folder's
    // path.
    EXPECT_EQ(errors[0].ToString(), folder.File("nowhere") + ": is not a content folder");
}

TEST(UnreadableContentTest, AStructuralFaultIsReportedAloneWithoutKnockOnRules) {
    ContentFolder folder;
    // Removes a value that other rules need, such as the one on how many hits a unit lasts.
    folder.Edit("roster.json", [](Json& d) { d["characters"][0]["upgradeData"][0].erase("upgradeHealth"); });
    std::vector<ContentError> errors;
    EXPECT_FALSE(GameContent::Load(folder.Path(), errors));
    // Comparing the whole list shows that the rules which need the missing value stay silent.
    EXPECT_EQ(Messages(errors), std::vector<std::string>{
                                    "roster.json: /characters/0/upgradeData/0: missing \"upgradeHealth\""});
}

// The level 1 script: step 2 is the player's merge, step 4 the attack, step 6 the final battle.
constexpr const char* kStep = "/tutorialInfo/0/tutorialData/";

// StepPointer(2, "index") is "/tutorialInfo/0/tutorialData/2/index". `step` is the position in the
// script, counted from 0.
std::string StepPointer(int step, const char* field) {
    return std::string(kStep) + std::to_string(step) + "/" + field;
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"unknown_unit_type",
                   Set("tutorial.json", "/tutorialInfo/0/tutorialData/2/blockCharacters/0", "Wizard"),
                   "tutorial.json: " + StepPointer(2, "blockCharacters") +
                       "/0: \"Wizard\" is not a unit type of roster.json"},
        BrokenCase{"index_past_the_script", Set("tutorial.json", "/tutorialInfo/0/tutorialData/3/index", 9),
                   "tutorial.json: " + StepPointer(3, "index") +
                       ": index 9 points past the script; a step's index is its place in the script (3)"},
        BrokenCase{
            "merge_that_fits_nowhere",
            Set("tutorial.json", "/tutorialInfo/0/tutorialData/2/spawnBlockSystem", "domino_h"),
            "tutorial.json: " + StepPointer(2, "placementType") +
                ": piece \"domino_h\" with placement Merge fits nowhere on board \"small_5x5\" with the "
                "tutorial's formation 0"},
        BrokenCase{"unknown_piece",
                   Set("tutorial.json", "/tutorialInfo/0/tutorialData/0/spawnBlockSystem", "blob"),
                   "tutorial.json: " + StepPointer(0, "spawnBlockSystem") +
                       ": \"blob\" is not a piece of pieces.json"},
        BrokenCase{
            "a_step_waiting_for_an_unreported_event",
            Set("tutorial.json", "/tutorialInfo/0/tutorialData/1/invokeState", "AIMerged"),
            "tutorial.json: " + StepPointer(1, "invokeState") +
                ": the game reports only Placed, Complete and FinalBattle: this step would never be reached"},
        BrokenCase{
            "no_step_starts_the_final_battle",
            Set("tutorial.json", "/tutorialInfo/0/tutorialData/6/startfunction", ""),
            "tutorial.json: /tutorialInfo/0/tutorialData: no step waits for FinalBattle with the start "
            "event StartMainFight: the level would never end"},
        BrokenCase{"the_players_turn_without_a_piece",
                   Set("tutorial.json", "/tutorialInfo/0/tutorialData/4/spawnBlockSystem", nullptr),
                   "tutorial.json: " + StepPointer(4, "spawnBlockSystem") +
                       ": step 4 deals the player's piece and must name one"},
        BrokenCase{"more_moves_than_the_script_plays", Set("levels.json", "/levels/0/moves", 4),
                   "tutorial.json: /tutorialInfo/0/levelNumber: level 1 has 4 moves but the script plays 3 "
                   "turns a side: the level would never end"},
        BrokenCase{"fewer_moves_than_the_script_plays", Set("levels.json", "/levels/0/moves", 2),
                   "tutorial.json: /tutorialInfo/0/levelNumber: level 1 has 2 moves but the script plays 3 "
                   "turns a side: the level would never end"},
        // Shown in the tray at 0.6 of its size and looked for 1.1 times as far, block 1 lights the
        // cell two rows away: the step can never be dropped onto its lit cells.
        BrokenCase{
            "a_piece_that_lights_cells_of_another_shape",
            Set("pieces.json", "/pieces/1/cells", Json::parse("[[0,0],[1,-3]]")),
            "tutorial.json: " + StepPointer(0, "spawnBlockSystem") +
                ": piece \"domino_h\" lights cells of another shape on board \"small_5x5\": block 1 at (1, "
                "-3) lights the cell at (1, -2), so the step cannot be played onto its lit cells"},
        BrokenCase{
            "a_script_for_no_level", Set("tutorial.json", "/tutorialInfo/0/levelNumber", 31),
            "tutorial.json: /tutorialInfo/0/levelNumber: level 31 is not a level of levels.json (1..30)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unknown keys are refused, so a misspelt optional key cannot pass for one that was left out. If a
// known key is close, the message suggests it; bonus is close to none, so the keys known at that
// place are listed instead. The cases made with Set add the wrong key beside the right one, so
// nothing is missing from those objects.
INSTANTIATE_TEST_SUITE_P(
    UnknownKeys, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"a_recased_optional_key",
                   Change("pictures.json",
                          [](Json& d) {
                              // The value has to be copied before the old key is erased; the other
                              // way round there would be nothing left to copy.
                              d["pictures"]["star"]["Tint"] = d["pictures"]["star"]["tint"];
                              d["pictures"]["star"].erase("tint");
                          }),
                   "pictures.json: /pictures/star/Tint: unknown key \"Tint\"; did you mean \"tint\"?"},
        BrokenCase{"a_misspelt_key", Set("boards.json", "/boards/1/colums", 5),
                   "boards.json: /boards/1/colums: unknown key \"colums\"; did you mean \"columns\"?"},
        BrokenCase{
            "a_key_no_object_has", Set("levels.json", "/levels/3/bonus", 5),
            "levels.json: /levels/3/bonus: unknown key \"bonus\" (known here: levelObject, moves, reward, "
            "cameraSize, hardness, aiPlacementProbability, playerSpawnableBlocks, AiSpawnableBlocks, "
            "probabilityContainer)"},
        BrokenCase{"a_key_of_the_root", Set("formations.json", "/Forms", Json::array()),
                   "formations.json: /Forms: unknown key \"Forms\"; did you mean \"forms\"?"},
        BrokenCase{
            "a_key_of_a_script_step",
            Set("tutorial.json", "/tutorialInfo/0/tutorialData/6/startFunction", ""),
            "tutorial.json: /tutorialInfo/0/tutorialData/6/startFunction: unknown key \"startFunction\"; did "
            "you mean \"startfunction\"?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The object keys of `value` and below, one of each path (list indices as *), with the pointer of one.
void KeyPaths(const Json& value, const std::string& pointer, const std::string& path,
              std::map<std::string, std::string>& found) {
    // An array has no keys of its own. Its elements share one path with * for the index, so the
    // same key in two elements is listed once.
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            KeyPaths(value[i], pointer + "/" + std::to_string(i), path + "/*", found);
        return;
    }
    // Numbers, strings and other plain values end the recursion.
    if (!value.is_object()) return;
    for (const auto& [key, member] : value.items()) {
        // emplace leaves an earlier entry alone, so the pointer kept for a path is the first one
        // met.
        found.emplace(path + "/" + key, pointer + "/" + key);
        // Goes down even where the path is already known, because a later element may hold
        // optional keys that the first one lacks.
        KeyPaths(member, pointer + "/" + key, path + "/" + key, found);
    }
}

TEST(UnknownKeysTest, EveryKeyOfTheShippedContentRecasedIsRefusedWithTheKnownOne) {
    const ContentFolder folder;
    std::vector<ContentError> errors;
    // Read from disk once; each round below changes a copy and loads it from memory, so no file
    // has to be written or put back.
    ContentDocuments documents = ContentDocuments::Read(folder.Path(), errors);
    ASSERT_TRUE(errors.empty());
    int tried = 0;
    for (const char* file : ContentDocuments::kFiles) {
        std::map<std::string, std::string> keys;
        KeyPaths(documents.Get(file), "", "", keys);
        // Picture ids are skipped because they are free to choose. "/pictures/" is 10 characters
        // long, so a path with no slash from position 10 on ends in the id itself, while
        // /pictures/star/tint has one more and is tried.
        for (const auto& [path, pointer] : keys) {
            // Picture ids are the author's own names.
            if (std::string(file) == "pictures.json" && path.starts_with("/pictures/") &&
                path.find('/', 10) == std::string::npos)
                continue;
            // Splits /levels/0/moves into the object /levels/0 and the key moves. For a key of the
            // root, such as /forms, the first part is empty, and an empty pointer means the whole
            // document.
            const std::size_t slash = pointer.rfind('/');
            const std::string key = pointer.substr(slash + 1);
            std::string recased = key;
            // Flips the case of the first letter: moves becomes Moves, and AttackDelay becomes
            // attackDelay.
            recased[0] = static_cast<char>(std::isupper(recased[0]) ? std::tolower(recased[0])
                                                                    : std::toupper(recased[0]));
            ContentDocuments changed = documents;
            Json& object = changed.Get(file)[Json::json_pointer(pointer.substr(0, slash))];
            object[recased] = object[key];
            // With the right key gone from the object, the suggestion has to come from the keys
            // known for that place and not from its neighbours.
            object.erase(key);
            // Starts each round with an empty list, so that a message found belongs to this key.
            errors.clear();
            EXPECT_FALSE(GameContent::FromDocuments(changed, errors)) << file << pointer;
            const std::string expected = std::string(file) + ": " + pointer.substr(0, slash) + "/" + recased +
                                         ": unknown key \"" + recased + "\"; did you mean \"" + key + "\"?";
            const std::vector<std::string> messages = Messages(errors);
            EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end())
                << "expected: " << expected << "\nreported:\n"
                << Joined(messages);
            ++tried;
        }
    }
    // Keeps the test from passing with little or nothing tried, for instance if KeyPaths found no
    // keys.
    EXPECT_GT(tried, 100) << "every kind of object of every file";
}

TEST(UnknownKeysTest, SuggestionsDifferByCaseOrALetterOrTwo) {
    // Case does not count as a difference: CELLINDEX and cellIndex differ in eight letters by case
    // alone and still match. Beyond that, two edits are allowed, as for cellIdx, which lacks an n
    // and an e. Turning ab into id also takes two, but that replaces the whole key, so nothing is
    // suggested. An empty result means that there is no suggestion.
    const std::vector<std::string> known{"id", "cellIndex", "tint", "columns"};
    EXPECT_EQ(KeyValidator::Suggestion("Tint", known), "tint");
    EXPECT_EQ(KeyValidator::Suggestion("CELLINDEX", known), "cellIndex");
    EXPECT_EQ(KeyValidator::Suggestion("colums", known), "columns");
    EXPECT_EQ(KeyValidator::Suggestion("cloumns", known), "columns") << "two letters swapped are one edit";
    EXPECT_EQ(KeyValidator::Suggestion("cellIdx", known), "cellIndex") << "two letters left out";
    EXPECT_EQ(KeyValidator::Suggestion("cellNo", known), "") << "three letters off";
    EXPECT_EQ(KeyValidator::Suggestion("ab", known), "") << "two edits are the whole of a short key";
    EXPECT_EQ(KeyValidator::Suggestion(std::string(10'000, 'x'), known), "");
}

TEST(UnreadableContentTest, EveryProblemOfOneRunIsListedWhateverItsKind) {
    ContentFolder folder;
    folder.Edit("levels.json", [](Json& d) {
        // Four kinds of fault in one file: a value out of range, a missing value, an unknown key
        // and a name that refers to nothing. The range fault in boards.json shows that a second
        // file is still checked.
        d["levels"][2]["moves"] = 0;
        d["levels"][5].erase("reward");
        d["levels"][8]["Reward"] = 5;
        d["levels"][11]["probabilityContainer"] = "nowhere";
    });
    folder.Edit("boards.json", [](Json& d) { d["boards"][0]["columns"] = 11; });
    std::vector<ContentError> errors;
    EXPECT_FALSE(GameContent::Load(folder.Path(), errors));
    // The order is part of the check: the unknown key comes first, then boards.json before
    // levels.json, and within levels.json the lower index first. The board with 11 columns brings
    // no further messages about what stands on it.
    EXPECT_EQ(Messages(errors),
              (std::vector<std::string>{
                  "levels.json: /levels/8/Reward: unknown key \"Reward\"; did you mean \"reward\"?",
                  "boards.json: /boards/0/columns: columns 11 is outside 1..10",
                  "levels.json: /levels/2/moves: moves 0 is outside 1..50",
                  "levels.json: /levels/5: missing \"reward\"",
                  "levels.json: /levels/11/probabilityContainer: no draw table named \"nowhere\"",
              }));
}

// Like BrokenCase, except that the message may contain the folder's path, which is known only once
// the test has made the folder.
struct UnreadableCase {
    const char* name;
    std::function<void(const ContentFolder&)> breakIt;
    std::string expected;  // the whole message, with "{dir}" for the folder's path
};

// Kept apart from BrokenContentTest because its test also fills in the path and limits the length
// of the messages.
class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {};

// Some cases put 10,000 letters into a key or value, yet each message has to stay below 500
// characters. The length of the folder's path is added to that limit, since it depends on the
// machine and not on the content.
TEST_P(UnreadableFileTest, IsNamedWithItsFaultInALineOfReadableLength) {
    ContentFolder folder;
    GetParam().breakIt(folder);
    std::vector<ContentError> errors;
    EXPECT_FALSE(GameContent::Load(folder.Path(), errors));
    std::string expected = GetParam().expected;
    // The 5 below is the length of the placeholder. One replacement is enough, as no case uses it
    // twice, and a message without it is compared as it stands.
    if (const std::size_t at = expected.find("{dir}"); at != std::string::npos)
        expected.replace(at, 5, folder.Path());
    const std::vector<std::string> messages = Messages(errors);
    EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end())
        << "expected: " << expected << "\nreported:\n"
        << Joined(messages);
    // Every value quoted is cut to 80 characters.
    for (const std::string& line : messages) EXPECT_LT(line.size(), 500u + folder.Path().size()) << line;
}

// Text quoted from a file is cut to 80 characters: an opening quote, 76 letters and three dots, or
// 77 letters and three dots where a key is part of the pointer. The closing quote falls away with
// the rest, which is why these messages lack it.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"a_nul_and_garbage_after_the_document",
                       [](const ContentFolder& folder) {
                           folder.WriteText(
                               "upgrades.json",
                               std::string("{\"cards\": [{\"type\": \"Brawler\"}]}\n") + '\0' + "garbage");
                       },
                       "upgrades.json: line 2, column 1: a NUL byte, which JSON text never holds"},
        UnreadableCase{"a_folder",
                       [](const ContentFolder& folder) {
                           // The file has to go first, since a folder cannot be created under a
                           // name that a file holds.
                           std::filesystem::remove(folder.File("powers.json"));
                           std::filesystem::create_directory(folder.File("powers.json"));
                       },
                       "powers.json: {dir}/powers.json is a folder, not a file"},
        UnreadableCase{"a_pipe",
                       [](const ContentFolder& folder) {
                           // mkfifo fails if the name is taken, so the file is removed first.
                           // Opening a pipe for reading normally waits for a writer, and this test
                           // has none, so the loader has to look at the kind of file before it
                           // opens it that way.
                           std::filesystem::remove(folder.File("draws.json"));
                           // ASSERT_EQ needs a function that returns void, as this one does. If it
                           // fails, it leaves this function only and the test itself goes on.
                           ASSERT_EQ(mkfifo(folder.File("draws.json").c_str(), 0600), 0);
                       },
                       "draws.json: {dir}/draws.json is not a regular file"},
        UnreadableCase{"a_wave_of_ten_thousand_letters",
                       Set("sounds.json", "/sounds/0/layers/0/wave", std::string(10'000, 'w')),
                       "sounds.json: /sounds/0/layers/0/wave: unknown wave \"" + std::string(76, 'w') +
                           "... (expected sine, square, triangle, saw or noise)"},
        UnreadableCase{"a_track_wave_of_ten_thousand_letters",
                       Set("sounds.json", "/music/mainMusic2/tracks/1/wave", std::string(10'000, 'w')),
                       "sounds.json: /music/mainMusic2/tracks/1/wave: unknown wave \"" +
                           std::string(76, 'w') + "... (expected sine, square, triangle, saw or noise)"},
        UnreadableCase{
            "a_key_of_ten_thousand_letters",
            Change("roster.json", [](Json& d) { d["characters"][0][std::string(10'000, 'k')] = 1; }),
            "roster.json: /characters/0/" + std::string(77, 'k') + "...: unknown key \"" +
                std::string(76, 'k') +
                "... (known here: id, c_name, kind, characterSprite, sideSprites, "
                "mergeCountRequired, defeatReward, chaseSpeed, shootingRange, AttackDelay, agentRadius, "
                "agentAcceleration, upgradeData)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CellCase {
    // The size of a board in cells and the cell whose centre is looked up.
    int columns, rows, index;
    glm::vec3 expected;
};

TEST(BoardDefTest, CellsRunColumnByColumnAlongZCentredOnTheOrigin) {
    // The column is index / rows and the row is index % rows, both measured from the middle of the
    // board in steps of 1.6. On 5 columns by 7 rows, cell 7 is column 1, row 0: x = (1 - 2) * 1.6
    // = -1.6 and z = (0 - 3) * 1.6 = -4.8. With 6 columns the middle falls between two cells, so
    // cell 0 lies at -2.5 * 1.6 = -4.0.
    const CellCase cases[] = {
        {5, 5, 0, {-3.2f, 0.0f, -3.2f}}, {5, 5, 4, {-3.2f, 0.0f, 3.2f}},  {5, 5, 12, {0.0f, 0.0f, 0.0f}},
        {5, 5, 24, {3.2f, 0.0f, 3.2f}},  {6, 6, 0, {-4.0f, 0.0f, -4.0f}}, {5, 7, 7, {-1.6f, 0.0f, -4.8f}},
    };
    for (const CellCase& c : cases) {
        // The spacing keeps its default. The expected numbers hold for 1.6, so another default
        // would need other numbers here.
        BoardDef board;
        board.columns = c.columns;
        board.rows = c.rows;
        const glm::vec3 at = board.CellPosition(c.index);
        // Compared with a small tolerance because multiples of 1.6 are not exact in floating
        // point.
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.columns << "x" << c.rows << " cell " << c.index;
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-5f) << c.columns << "x" << c.rows << " cell " << c.index;
    }
}

}  // namespace
