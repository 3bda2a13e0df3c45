/*
 * Checks the powers from three directions. The real content must load and give each effect to some
 * power, edited copies of powers.json must be refused with the expected message, and the built
 * program must report the same kind of error on its command line. The refusal table and its loop
 * cover the rules one by one, while the last test covers the path from the program's arguments to
 * its output and exit code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/GameContent.h"
#include "tests/game/content/ContentFolder.h"
#include "testsupport/Program.h"
#include "testsupport/RealContent.h"

namespace {

TEST(PowerReaderTest, TheGamesPowersEachHaveAnEffectAPictureAndKeysOfTheirOwn) {
    std::string error;
    const auto content = testsupport::RealContent::Load(error);
    // An assertion rather than an expectation, since the lines below dereference content.
    ASSERT_TRUE(content) << error;
    ASSERT_GE(content->powers.size(), 3u);
    std::vector<PowerEffects::Effect> effects;
    for (const PowerDef& power : content->powers) {
        SCOPED_TRACE(power.name);
        EXPECT_TRUE(content->pictures.Contains(power.icon));
        EXPECT_FALSE(power.instruction.empty());
        effects.push_back(power.effect);
    }
    // The index serves both as an enum value and as a position in kNames, so the two must stay in
    // the same order. An effect added to kNames without a power that uses it fails here.
    for (std::size_t e = 0; e < PowerEffects::kNames.size(); ++e) {
        EXPECT_NE(std::find(effects.begin(), effects.end(), static_cast<PowerEffects::Effect>(e)),
                  effects.end())
            << PowerEffects::kNames[e] << " is given to no power";
    }
}

struct BrokenPower {
    const char* name;
    const char* pointer;  // set to value in powers.json
    Json value;
    std::string expected;
};

// Pointers pick powers by position, so these rows depend on the content a folder starts with. The
// grant row expects power 0 to unlock at level 6, which makes a grant at level 2 too early, and
// the "Shuffle" row needs that key to be taken by a power other than number 2. Reordering or
// retuning powers can therefore change the expected messages.
const std::vector<BrokenPower> kBrokenPowers = {
    {"a negative price", "/powers/0/price", -5,
     "powers.json: /powers/0/price: price -5 is outside 0..9999999"},
    {"an unknown icon", "/powers/1/icon", "power_teleport",
     "powers.json: /powers/1/icon: \"power_teleport\" is not a picture of pictures.json"},
    {"an unknown effect", "/powers/2/effect", "teleport",
     "powers.json: /powers/2/effect: \"teleport\" is not an effect of the game (redeal, extraMove, smite)"},
    {"a name that is no key", "/powers/0/name", "New Hand",
     "powers.json: /powers/0/name: \"New Hand\" must be a letter followed by letters and digits, at most 32 "
     "characters: it names the power's stored keys"},
    {"a name taken by the wallet", "/powers/0/name", "Coins",
     "powers.json: /powers/0/name: \"Coins\" makes the stored key \"Coins\", which is already in use (a "
     "fixed "
     "key, a unit type's or another power's)"},
    {"a name taken by a unit type", "/powers/1/name", "Brawler",
     "powers.json: /powers/1/name: \"Brawler\" makes the stored key \"Brawler\", which is already in use (a "
     "fixed key, a unit type's or another power's)"},
    {"a name given twice", "/powers/2/name", "Shuffle",
     "powers.json: /powers/2/name: \"Shuffle\" makes the stored key \"Shuffle\", which is already in use (a "
     "fixed key, a unit type's or another power's)"},
    {"a grant before the unlock", "/powers/0/grants/0/level", 2,
     "powers.json: /powers/0/grants/0/level: a grant at level 2 comes before the power unlocks at level 6 "
     "and "
     "would never be given"},
    {"no uses in a grant", "/powers/0/grants/0/uses", 0,
     "powers.json: /powers/0/grants/0/uses: uses 0 is outside 1..99"},
    {"unlocked at level 0", "/powers/1/unlockLevel", 0,
     "powers.json: /powers/1/unlockLevel: unlockLevel 0 is outside 1..10000"},
    {"an empty instruction", "/powers/1/instruction", "",
     "powers.json: /powers/1/instruction: a power needs its instruction"},
    {"a start count as text", "/powers/2/startCount", "two",
     "powers.json: /powers/2/startCount: expected a 32-bit integer, found \"two\""},
};

TEST(PowerReaderTest, ABrokenPowerIsRefusedWithTheFilePointerAndRule) {
    for (const BrokenPower& c : kBrokenPowers) {
        SCOPED_TRACE(c.name);
        // A new folder for each row keeps one row's damage from causing the next row's refusal.
        ContentFolder folder;
        folder.Edit("powers.json",
                    [&](Json& document) { document[Json::json_pointer(c.pointer)] = c.value; });
        EXPECT_TRUE(folder.RefusedWith(c.expected));
    }
}

TEST(PowerReaderTest, ValidateNamesTheFileThePathAndTheRule) {
    ContentFolder folder;
    folder.Edit("powers.json", [](Json& document) { document["/powers/0/effect"_json_pointer] = "heal"; });
    const testsupport::ProgramRun run = testsupport::RunMergefrontOn(folder.Path(), "validate");
    // Refused content must end the program with exit code 2, which also tells it apart from the -1
    // or 0 of other endings.
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The search text stops before the list of known effects, so adding an effect leaves this
    // check alone, whereas the "teleport" row above spells the list out and must be updated.
    EXPECT_NE(run.output.find("powers.json: /powers/0/effect: \"heal\" is not an effect of the game"),
              std::string::npos)
        << run.output;
}

}  // namespace
