/*
 * Checks picture loading from both sides: the real catalog must supply the icons and shapes listed
 * here, and damaged content must be refused. The refusals are driven by a table whose rows each
 * give a JSON pointer, a replacement value and the expected message. One loop applies each row to
 * its own content folder. The last test removes the whole file and inspects the reported errors
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/content/GameContent.h"
#include "tests/game/content/ContentFolder.h"
#include "testsupport/RealContent.h"

namespace {

TEST(PictureCatalogTest, TheGamesPicturesNameEveryIconTheScreensUse) {
    const engine::PictureCatalog pictures = testsupport::RealContent::Pictures();
    for (const char* icon : {"coin", "trophy", "lock", "star", "settings", "sound", "music", "vibration",
                             "sound_off", "music_off", "vibration_off", "close", "replay"})
        EXPECT_NE(pictures.Find(icon).glyph, 0u) << icon;
    EXPECT_FLOAT_EQ(pictures.Find("health_fill_player").roundness, 0.5f);
    EXPECT_EQ(pictures.Find("").glyph, 0u);
    // Comparing addresses shows that both lookups return the same fallback object, not just two
    // equal ones.
    EXPECT_EQ(&pictures.Find("no such picture"), &pictures.Find("")) << "unknown ids draw as the plain rect";
}

struct BrokenPicture {
    std::string name;
    const char* pointer;  // set to value in pictures.json
    Json value;
    std::string expected;
};

// Rows sit close to the rule they break. "110000" is valid hexadecimal, but 0x110000 is one past
// the last Unicode code point, 0x10FFFF. The number 61816 equals 0xF178, yet it is refused because
// a glyph must be written as text.
const std::vector<BrokenPicture> kBrokenPictures = {
    {"glyph not hexadecimal", "/pictures/coin/glyph", "coin",
     "pictures.json: /pictures/coin/glyph: a glyph is the icon font codepoint in hexadecimal, e.g. \"F178\""},
    {"glyph beyond unicode", "/pictures/coin/glyph", "110000",
     "pictures.json: /pictures/coin/glyph: a glyph is the icon font codepoint in hexadecimal, e.g. \"F178\""},
    {"glyph as a number", "/pictures/coin/glyph", 61816,
     "pictures.json: /pictures/coin/glyph: a glyph is the icon font codepoint in hexadecimal, e.g. \"F178\""},
    {"tint of three", "/pictures/star/tint", Json::parse("[1, 1, 1]"),
     "pictures.json: /pictures/star/tint: a tint is [red, green, blue, alpha], each from 0 to 1"},
    {"tint above one", "/pictures/star/tint", Json::parse("[1, 2, 1, 1]"),
     "pictures.json: /pictures/star/tint: a tint is [red, green, blue, alpha], each from 0 to 1"},
    {"roundness past a pill", "/plain/roundness", 0.7,
     "pictures.json: /plain/roundness: roundness must be a number from 0 to 0.5 (a share of the shorter "
     "side)"},
    {"misspelt field", "/pictures/lock/colour", Json::parse("[1, 1, 1, 1]"),
     "pictures.json: /pictures/lock/colour: unknown key \"colour\" (known here: tint, glyph, roundness)"},
    {"entry not an object", "/pictures/music", "F387", "pictures.json: /pictures/music: expected an object"},
    {"empty id", "/pictures/", Json::parse("{}"),
     "pictures.json: /pictures/: a picture id must not be empty (an image without one draws as \"plain\")"},
    {"no pictures", "/pictures", Json::array(), "pictures.json: /pictures: expected an object"},
};

TEST(PictureCatalogTest, ABrokenPictureIsRefusedWithTheFilePointerAndRule) {
    for (const BrokenPicture& c : kBrokenPictures) {
        SCOPED_TRACE(c.name);
        ContentFolder folder;
        // Indexing by JSON pointer overwrites a member that exists and creates one that doesn't.
        // That is how the "colour" row adds an unknown key, and how "/pictures/", whose last token
        // is empty, adds an entry with an empty id.
        folder.Edit("pictures.json",
                    [&](Json& document) { document[Json::json_pointer(c.pointer)] = c.value; });
        EXPECT_TRUE(folder.RefusedWith(c.expected));
    }
}

TEST(PictureCatalogTest, AMissingPicturesFileIsNamed) {
    ContentFolder folder;
    std::filesystem::remove(folder.File("pictures.json"));
    std::vector<ContentError> errors;
    EXPECT_FALSE(GameContent::Load(folder.Path(), errors));
    // This must stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().file, "pictures.json");
}

}  // namespace
