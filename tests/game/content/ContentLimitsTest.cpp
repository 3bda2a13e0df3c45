/*
 * Checks that content which is too deep, too large, too long or ambiguous is refused by the built
 * program with a precise message and without a file being changed. A Fault pairs a function that
 * damages a fresh ContentFolder with the command to run on it; the function returns the message to
 * look for, because some messages hold a position or path known only after the damage.
 * ContentLimitsTest then takes a snapshot, runs the command and compares. Two plain tests call the
 * loading code directly, one for the nesting cap and one for the ranges of the real content's
 * numbers.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/GameContent.h"
#include "game/content/JsonFile.h"
#include "game/content/JsonReader.h"
#include "tests/game/content/ContentFolder.h"
#include "testsupport/Program.h"

namespace {

// Deep enough to exhaust the stack of code that recurses per level.
constexpr int kCrashingDepth = 50'000;

// Nested(2) is "[[]]": valid JSON in which the n-th opening bracket stands in column n, so the
// column in a message is also the depth reached.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// "line L, column C" of the character at `offset` (0-based) of `text`.
std::string Where(const std::string& text, std::size_t offset) {
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    // Without an earlier newline the column is simply the offset counted from 1.
    const std::size_t column = lineStart == std::string::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Every file of the folder with its text, to show that a refused command wrote nothing.
std::map<std::string, std::string> Snapshot(const ContentFolder& folder) {
    std::map<std::string, std::string> files;
    // Keyed by file name, so a file that the command adds or removes shows up as a difference just
    // as a changed text does.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        files[entry.path().filename().string()] = folder.Text(entry.path().filename().string());
    }
    return files;
}

// One way to damage the folder and the command that must refuse it. The name becomes part of the
// test's name, so it has to be unique within its group and hold only letters, digits and
// underscores.
struct Fault {
    const char* name;
    // Breaks the folder and returns the message expected, which names the file and the rule.
    std::function<std::string(const ContentFolder&)> breakIt;
    // The command, with {records} for the path of records.json in the folder.
    std::string command;
};

// Replaces the first `from` of content file `file` with `to`; returns the offset of the change.
std::size_t Replace(const ContentFolder& folder, const char* file, const std::string& from,
                    const std::string& to) {
    std::string text = folder.Text(file);
    const std::size_t at = text.find(from);
    // If the content no longer holds the text, the case fails here rather than running the command
    // on an undamaged folder.
    if (at == std::string::npos) throw std::runtime_error(std::string(file) + " has no " + from);
    text.replace(at, from.size(), to);
    folder.WriteText(file, text);
    // The text before the change is untouched, so this offset is right in the new text too, which
    // EditedAt relies on.
    return at;
}

// The damage waits until the test runs, and the lambda keeps `file` as a bare pointer, so it must
// point to something that lives that long, such as a string literal. Reading stops at the 65th
// bracket, one past the 64 levels allowed, hence column 65.
Fault DeepFile(const char* name, const char* file, const char* command) {
    return {name,
            [file](const ContentFolder& folder) {
                folder.WriteText(file, Nested(kCrashingDepth));
                return std::string(file) + ": line 1, column 65: nested deeper than 64 levels";
            },
            command};
}

// The first `from` of content file `file` replaced by `to`.
Fault Edited(const char* name, const char* file, std::string from, std::string to, std::string expected,
             const char* command) {
    // Captures by value, since the arguments are gone by the time the test calls the lambda.
    return {name,
            [=](const ContentFolder& folder) {
                Replace(folder, file, from, to);
                return expected;
            },
            command};
}

// One valid record, laid out as an export writes it.
void WriteRecords(const ContentFolder& folder) {
    // The layout matters: EditedAt searches this text for pieces such as "level": 1, with one
    // space after the colon.
    folder.WriteText("records.json", JsonFile::Pretty(Json::parse(R"({"characters": [{"id": 0,
        "mergeCountRequired": 2, "level": 1, "defaultHealth": 100, "damage": 10, "chaseSpeed": 3.0,
        "shootingRange": 1.2, "attackDelay": 1.5,
        "upgradeData": [{"upgradeCost": 0, "upgradeHealth": 100, "upgradeDamage": 10}]}]})")));
}

// The same where the message names the line and column of the fault, `shift` characters into the
// change; records.json is first written with one valid record.
Fault EditedAt(const char* name, const char* file, std::string from, std::string to, std::size_t shift,
               std::string rule, const char* command) {
    return {name,
            [=](const ContentFolder& folder) {
                // Content files are reported by their bare name, but records.json reaches the
                // command as a path and is reported by that path.
                const bool records = std::string(file) == "records.json";
                // Replace needs the file to be there, so the record is written first.
                if (records) WriteRecords(folder);
                const std::size_t at = Replace(folder, file, from, to);
                // The position is worked out on the changed text, where `at + shift` is the
                // offending character. For "moves": 1e999 the shift of 9 skips the key, the colon
                // and the space and lands on the 1.
                return (records ? folder.File(file) : std::string(file)) + ": " +
                       Where(folder.Text(file), at + shift) + ": " + rule;
            },
            command};
}

class ContentLimitsTest : public ::testing::TestWithParam<Fault> {
protected:
    // A fatal failure here keeps the test body from running, so a missing program is reported as
    // just that and not as a wrong exit code or message.
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(MERGEFRONT_BINARY)) << "build the mergefront program first";
    }
};

TEST_P(ContentLimitsTest, IsRefusedWithTheFileAndRuleAndNothingChanges) {
    ContentFolder folder;
    const std::string expected = GetParam().breakIt(folder);
    // Taken after the damage and before the command, so that a difference found later is the
    // command's doing.
    const auto before = Snapshot(folder);
    const std::string command = std::regex_replace(GetParam().command, std::regex("\\{records\\}"),
                                                   "'" + folder.File("records.json") + "'");

    const testsupport::ProgramRun run = testsupport::RunMergefrontOn(folder.Path(), command);
    // The same exit code is expected of each case, so it cannot tell one rule from another; the
    // message has to be checked as well.
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(expected), std::string::npos) << "expected: " << expected << "\nreported:\n"
                                                            << run.output;
    EXPECT_EQ(Snapshot(folder), before);
}

// The nesting cap is tried on twelve content files through validate, then again through the
// simulation and the import, which are other ways into such files.
INSTANTIATE_TEST_SUITE_P(
    DeepNesting, ContentLimitsTest,
    ::testing::Values(
        DeepFile("roster", "roster.json", "validate"), DeepFile("boards", "boards.json", "validate"),
        DeepFile("pieces", "pieces.json", "validate"), DeepFile("formations", "formations.json", "validate"),
        DeepFile("draws", "draws.json", "validate"), DeepFile("levels", "levels.json", "validate"),
        DeepFile("pictures", "pictures.json", "validate"),
        DeepFile("leaderboard", "leaderboard.json", "validate"),
        DeepFile("sounds", "sounds.json", "validate"), DeepFile("powers", "powers.json", "validate"),
        DeepFile("upgrades", "upgrades.json", "validate"), DeepFile("tutorial", "tutorial.json", "validate"),
        DeepFile("levels_for_sim", "levels.json", "sim --levels 1"),
        DeepFile("roster_for_import", "roster.json", "roster import {records}"),
        Fault{"records_for_import",
              [](const ContentFolder& folder) {
                  // Written out by hand because DeepFile expects the bare file name, while this
                  // message starts with the full path.
                  folder.WriteText("records.json", Nested(kCrashingDepth));
                  return folder.File("records.json") + ": line 1, column 65: nested deeper than 64 levels";
              },
              "roster import {records}"}),
    [](const auto& info) { return std::string(info.param.name); });

// For a repeated key, the shift of 18 is the closing quote of the second key: the first key and
// value with the space after them take offsets 0 to 11, and the second "moves" takes 12 to 18. For
// the unfinished string, 13 characters lead up to the x's, so 13 + 300 = 313 is the newline.
// Quoted text is cut to 80 characters: an opening quote, 76 x's and three dots.
INSTANTIATE_TEST_SUITE_P(
    Reading, ContentLimitsTest,
    ::testing::Values(
        EditedAt("number_too_large", "levels.json", "\"moves\": 3", "\"moves\": 1e999", 9,
                 "the number 1e999 is out of range", "validate"),
        EditedAt("number_too_large_to_import", "records.json", "\"chaseSpeed\": 3.0",
                 "\"chaseSpeed\": -1e999", 14, "the number -1e999 is out of range",
                 "roster import {records}"),
        EditedAt("repeated_key", "levels.json", "\"moves\": 3,", "\"moves\": 3, \"moves\": 4,", 18,
                 "the key \"moves\" is given twice in /levels/0", "validate"),
        EditedAt("repeated_key_to_import", "records.json", "\"level\": 1,", "\"level\": 1, \"level\": 2,", 18,
                 "the key \"level\" is given twice in /characters/0", "roster import {records}"),
        EditedAt("long_token_quoted_short", "levels.json", "\"hardness\": \"Easy\"",
                 "\"hardness\": \"" + std::string(300, 'x') + "\n", 313,
                 "syntax error while parsing value - invalid string: control character U+000A (LF) must be "
                 "escaped to \\u000A or \\n; last read: '\"" +
                     std::string(76, 'x') + "...'",
                 "validate"),
        Edited("long_value_quoted_short", "levels.json", "\"hardness\": \"Easy\"",
               "\"hardness\": \"" + std::string(300, 'x') + "\"",
               "levels.json: /levels/0/hardness: \"" + std::string(76, 'x') + "... is not a hardness label",
               "validate"),
        Edited("long_reference_quoted_short", "upgrades.json", "{\"type\": \"Brawler\"}",
               "{\"type\": \"" + std::string(300, 'x') + "\"}",
               "upgrades.json: /cards/0/type: \"" + std::string(76, 'x') +
                   "... is not a unit type of roster.json",
               "validate")),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers are quoted as the file writes them, not as parsed: 0.350e1 is 3.5, below the minimum of
// 4, and 0.90e1 is 9, above the maximum of 1. A piece may have 9 blocks, so ten cells are given.
// Health 501 against damage 10 lasts 51 hits, one more than allowed, where 500 would last exactly
// 50.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ContentLimitsTest,
    ::testing::Values(
        Edited("unit_too_large_for_the_crowd", "roster.json", "\"agentRadius\": 0.35",
               "\"agentRadius\": 65536",
               "roster.json: /characters/0/agentRadius: agentRadius 65536 is outside 0.2..0.5",
               "sim --levels 1"),
        Edited("ground_too_large_for_the_mesh", "boards.json", "[-5.5, -5.5]", "[-1e7, -1E+7]",
               "boards.json: /levelTemplates/0/ground/0/1: coordinate -1E+7 is outside -50..50",
               "sim --levels 1"),
        Edited("number_quoted_as_written", "levels.json", "\"cameraSize\": 9.5", "\"cameraSize\": 0.350e1",
               "levels.json: /levels/0/cameraSize: cameraSize 0.350e1 is outside 4..30", "validate"),
        Fault{"picture_catalog_too_long",
              [](const ContentFolder& folder) {
                  // 1001 added entries pass the cap of 1000 however many the file already holds.
                  folder.Edit("pictures.json", [](Json& d) {
                      for (int i = 0; i < 1001; ++i)
                          d["pictures"]["extra" + std::to_string(i)] = Json::object();
                  });
                  return std::string("pictures.json: /pictures: picture count must be 0..1000");
              },
              "validate"},
        Edited("sound_number_quoted_as_written", "sounds.json", "\"volume\": 0.9", "\"volume\": 0.90e1",
               "sounds.json: /sounds/0/volume: volume must be 0..1, found 0.90e1", "validate"),
        Edited("list_too_long", "pieces.json", "[0, 0]",
               "[0, 0], [0, 1], [0, 2], [1, 0], [1, 1], [1, 2], [2, 0], [2, 1], [2, 2], [3, 0]",
               "pieces.json: /pieces/0/cells: block count 10 is outside 1..9", "validate"),
        Edited("unit_that_outlasts_every_fight", "roster.json", "\"upgradeHealth\": 100,",
               "\"upgradeHealth\": 501,",
               "roster.json: /characters/0/upgradeData/0/upgradeHealth: upgradeHealth 501 lasts 51 hits of "
               "upgradeDamage 10, more than 50",
               "validate")),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReaderTest, ReadsNestingUpToTheCapAndRefusesOneLevelMore) {
    std::vector<ContentError> errors;
    EXPECT_TRUE(JsonFile::Parse(Nested(static_cast<int>(JsonReader::kMaxDepth)), "deep.json", errors));
    // The same list serves the second call, whose check for exactly one error depends on the first
    // having left none.
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(JsonFile::Parse(Nested(static_cast<int>(JsonReader::kMaxDepth) + 1), "deep.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "deep.json: line 1, column 65: nested deeper than 64 levels");
}

// Where every number of `value` is, by its pointer with list indices as *: the first of each.
void FirstNumbers(const Json& value, const std::string& pointer, const std::string& path,
                  std::map<std::string, std::string>& first) {
    if (value.is_number()) first.emplace(path, pointer);
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            FirstNumbers(member, pointer + "/" + key, path + "/" + key, first);
    } else if (value.is_array()) {
        // Goes through the later elements too, since one of them may hold a number that the first
        // lacks.
        for (std::size_t i = 0; i < value.size(); ++i)
            FirstNumbers(value[i], pointer + "/" + std::to_string(i), path + "/*", first);
    }
}

// The files read by the range table report " is outside " at the number itself; the others check
// with rules of their own and may name the list a number belongs to (a tint's four channels).
struct RangedFile {
    const char* name;
    bool rangeTable;
};

// Each distinct number is replaced in turn by plus and minus a billion, and the load must fail at
// that place. The checks inside the loop are not fatal, so one run can list several numbers
// without a range.
TEST(ContentRangesTest, EveryNumberOfTheGamesContentHasARange) {
    // The first entry names its type, which lets the plain braces after it be read as RangedFile
    // too.
    for (const RangedFile file : {RangedFile{"roster.json", true},
                                  {"boards.json", true},
                                  {"pieces.json", true},
                                  {"formations.json", true},
                                  {"draws.json", true},
                                  {"levels.json", true},
                                  {"pictures.json", false},
                                  {"leaderboard.json", true},
                                  {"sounds.json", false},
                                  {"powers.json", true},
                                  {"upgrades.json", true},
                                  {"tutorial.json", false}}) {
        ContentFolder folder;
        std::map<std::string, std::string> first;
        const Json document = Json::parse(folder.Text(file.name));
        FirstNumbers(document, "", "", first);
        for (const auto& found : first) {
            const std::string& pointer = found.second;
            // Of the number's own kind, so that a whole number is not refused for being written 1e9.
            const bool whole = document[Json::json_pointer(pointer)].is_number_integer();
            for (const int sign : {1, -1}) {
                // A billion still fits a 32-bit integer, so it is the range that has to refuse it
                // and not the type.
                const Json extreme = whole ? Json(sign * 1'000'000'000) : Json(sign * 1e9);
                const std::string original = folder.Text(file.name);
                folder.Edit(file.name, [&](Json& d) { d[Json::json_pointer(pointer)] = extreme; });
                std::vector<ContentError> errors;
                EXPECT_FALSE(GameContent::Load(folder.Path(), errors)) << file.name << " " << pointer;
                const bool named = std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
                    if (e.file != file.name) return false;
                    if (file.rangeTable)
                        return e.pointer == pointer && e.message.find(" is outside ") != std::string::npos;
                    // An empty pointer is a prefix of everything and would match without naming a
                    // place. Otherwise an error at a list covers the numbers in it, as .../tint
                    // covers .../tint/0.
                    return !e.pointer.empty() && pointer.starts_with(e.pointer);
                });
                EXPECT_TRUE(named) << file.name << " " << pointer << " = " << extreme;
                // Put back as it was, so that the next load meets one damaged number and not the
                // sum of them.
                folder.WriteText(file.name, original);
            }
        }
    }
}

}  // namespace
