/*
 * Checks the sound data from two sides: the real content must have a sound for each played name
 * and render audibly without clipping, and broken versions must be refused with an exact message.
 * Most refusals come from a table in which a row changes one place of sounds.json, in a folder of
 * its own, and gives the whole error text it expects. The loop length depends on several values at
 * once, so that rule has its own test, which calls the loader directly and reads its error list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/audio/SoundNames.h"
#include "game/content/GameContent.h"
#include "tests/game/content/ContentFolder.h"
#include "testsupport/RealContent.h"

namespace {

TEST(SoundBankReaderTest, TheGamesSoundsCoverEveryNameItPlaysAndRenderAudibly) {
    std::string error;
    const auto content = testsupport::RealContent::Load(error);
    // Stops the test here, since the bank below is a reference into this content and would come
    // from a null pointer.
    ASSERT_TRUE(content) << error;
    const SoundBank& bank = content->sounds;
    for (const char* name : SoundNames::Played) {
        EXPECT_TRUE(std::any_of(bank.sounds.begin(), bank.sounds.end(), [&](const SoundBank::SoundDef& s) {
            return s.name == name;
        })) << name;
    }
    for (const auto& [clip, buffer] : bank.Render()) {
        SCOPED_TRACE(clip);
        // An empty buffer has to end the test: max_element would return end(), which the checks
        // below dereference.
        ASSERT_FALSE(buffer.samples.empty());
        // Compared by magnitude, because a wave swings both ways: with samples 0.3 and -0.8 the
        // peak is 0.8, not 0.3.
        const auto loudest = std::max_element(buffer.samples.begin(), buffer.samples.end(),
                                              [](float a, float b) { return std::abs(a) < std::abs(b); });
        // The lower bound catches a clip that renders but is practically silent, the upper one a
        // clip that leaves the -1..1 range.
        EXPECT_GT(std::abs(*loudest), 0.05f);
        EXPECT_LE(std::abs(*loudest), 1.0f);
    }
}

// One fault. The pointer says where in the document it goes, and the expected text has to carry
// the file, the place and the rule.
struct BrokenSound {
    std::string name;
    const char* pointer;  // set to value in sounds.json
    // Null means "remove this key" instead of "store null", so a row cannot test a literal null.
    Json value;
    std::string expected;
};

// The rows lean on what sounds.json holds, so changing that file can change them. Renaming sound 0
// leaves "Complete" missing, and giving that name to sound 1 makes it a duplicate, only because
// sound 0 is "Complete". Likewise a gain of 0.9 on layer 3 adds up to 1.560 only while the other
// layers of that sound have 0.66 together.
const std::vector<BrokenSound> kBrokenSounds = {
    {"a played name missing", "/sounds/0/name", "Completed",
     "sounds.json: /sounds: the game plays \"Complete\", but no sound of that name is authored"},
    {"a name given twice", "/sounds/1/name", "Complete",
     "sounds.json: /sounds/1/name: \"Complete\" names an earlier sound too; names must be unique"},
    {"an empty name", "/sounds/2/name", "", "sounds.json: /sounds/2/name: a sound's name must not be empty"},
    {"volume above one", "/sounds/0/volume", 1.5,
     "sounds.json: /sounds/0/volume: volume must be 0..1, found 1.5"},
    {"frequency beyond hearing", "/sounds/0/layers/0/frequency", 30000,
     "sounds.json: /sounds/0/layers/0/frequency: frequency must be 20..12000, found 30000"},
    {"sweep below hearing", "/sounds/2/layers/0/sweepTo", 5,
     "sounds.json: /sounds/2/layers/0/sweepTo: sweepTo must be 20..12000, found 5"},
    {"a zero length", "/sounds/0/layers/0/length", 0,
     "sounds.json: /sounds/0/layers/0/length: length must be 0.005..5, found 0"},
    {"sustain above one", "/sounds/0/layers/0/sustain", 2,
     "sounds.json: /sounds/0/layers/0/sustain: sustain must be 0..1, found 2"},
    {"a negative release", "/sounds/0/layers/0/release", -0.1,
     "sounds.json: /sounds/0/layers/0/release: release must be 0..5, found -0.1"},
    {"an unknown wave", "/sounds/0/layers/0/wave", "pulse",
     "sounds.json: /sounds/0/layers/0/wave: unknown wave \"pulse\" (expected sine, square, triangle, saw or "
     "noise)"},
    {"layers that clip", "/sounds/0/layers/3/gain", 0.9,
     "sounds.json: /sounds/0/layers: the layers' gains add up to 1.560; at most 1, or the sound clips"},
    {"no layers", "/sounds/0/layers", Json::array(),
     "sounds.json: /sounds/0/layers: layer count must be 1..8"},
    {"a misspelt field", "/sounds/0/volumne", 1,
     "sounds.json: /sounds/0/volumne: unknown key \"volumne\"; did you mean \"volume\"?"},
    {"loop not a flag", "/sounds/0/loop", 1, "sounds.json: /sounds/0/loop: loop must be true or false"},
    {"a sample rate too low", "/sampleRate", 100,
     "sounds.json: /sampleRate: sampleRate must be 8000..48000 samples a second"},
    {"no second music", "/music/mainMusic2", nullptr, "sounds.json: /music: missing \"mainMusic2\""},
    {"a note that is none", "/music/mainMusic1/tracks/0/notes", "C3 - H2 -",
     "sounds.json: /music/mainMusic1/tracks/0/notes: \"H2\" is not a note (a letter A-G, an optional # or b, "
     "an "
     "octave 1-8, e.g. \"C#4\"; \"-\" rests)"},
    {"tracks of different lengths", "/music/mainMusic1/tracks/1/notes", "C4 D4",
     "sounds.json: /music/mainMusic1/tracks/1/notes: 2 steps, but the first track has 16; every track of a "
     "loop "
     "is as long as the loop"},
    {"a tempo too slow", "/music/mainMusic2/bpm", 10,
     "sounds.json: /music/mainMusic2/bpm: bpm must be 40..240, found 10"},
    {"a start track that is none", "/music/musicAtStart", 3,
     "sounds.json: /music/musicAtStart: musicAtStart must be 1 or 2 (the track to start with), or 0"},
    {"no sounds at all", "/sounds", Json::array(), "sounds.json: /sounds: sound count must be 1..64"},
};

TEST(SoundBankReaderTest, ABrokenSoundIsRefusedWithTheFilePointerAndRule) {
    for (const BrokenSound& c : kBrokenSounds) {
        SCOPED_TRACE(c.name);
        // A new folder for each row keeps the fault of one row out of the next.
        ContentFolder folder;
        folder.Edit("sounds.json", [&](Json& document) {
            // Erasing needs the parent and the last part of the pointer: "/music/mainMusic2"
            // becomes key "mainMusic2" of "/music". The parent must be an object, as erasing by
            // key throws on an array. The other branch creates a key that does not exist yet,
            // which is how the misspelt "volumne" gets in.
            if (c.value.is_null())
                document[Json::json_pointer(c.pointer).parent_pointer()].erase(
                    Json::json_pointer(c.pointer).back());
            else
                document[Json::json_pointer(c.pointer)] = c.value;
        });
        EXPECT_TRUE(folder.RefusedWith(c.expected));
    }
}

TEST(SoundBankReaderTest, AMusicLoopLongerThanAMinuteIsRefused) {
    ContentFolder folder;
    folder.Edit("sounds.json", [](Json& document) {
        Json& loop = document[Json::json_pointer("/music/mainMusic1")];
        // 40 is the slowest tempo the bpm rule accepts, so the length is the only thing wrong. One
        // step a beat at 40 beats a minute is 1.5 s a step, and 48 steps make 72 s.
        loop["bpm"] = 40;
        loop["stepsPerBeat"] = 1;
        // All tracks get the same 48 steps; changing just one would break the rule that tracks are
        // as long as the loop and report a different error.
        for (Json& track : loop["tracks"]) {
            std::string notes;
            for (int i = 0; i < 48; ++i) notes += "C4 ";
            track["notes"] = notes;
        }
    });
    std::vector<ContentError> errors;
    EXPECT_FALSE(GameContent::Load(folder.Path(), errors));
    // Exactly one error: the long loop must not set off further complaints. The assertion also
    // guards the access to errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "sounds.json: /music/mainMusic1/tracks: the loop lasts 72.0 s; a loop may last at most 60 s");
}

}  // namespace
