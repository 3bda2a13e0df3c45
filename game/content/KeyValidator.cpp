/*
 * Checks the keys of the content files against a fixed table and reports the unknown ones.
 * Validate walks each document from its root, carrying two locations: the exact JSON pointer for
 * messages, and a path with * for list indices and free names, which finds the table row. Known
 * keys are followed into their values; an unknown one goes to Refuse, which asks Suggestion for a
 * near match and otherwise lists what is allowed. Values are never judged here, only key names.
 */
#include "game/content/KeyValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "game/content/ContentDocuments.h"
#include "game/content/JsonDocument.h"
#include "game/content/JsonFields.h"

namespace {

// One kind of object, identified by `file` and `path` together; the empty path is the root of the
// file.
struct ObjectKeys {
    const char* file;
    const char* path;  // JSON pointer, every list index written as *
    // Empty: the keys are names the author chooses (picture ids), each one's value read at path/*.
    std::vector<std::string> keys;
};

// Optional keys are listed too: those are the ones whose misspelling would go unnoticed.
const std::vector<ObjectKeys>& Objects() {
    // A key added to a content format has to be added here too, or files that use it are refused.
    // An object with no row is passed over along with everything inside it, so a new nested object
    // needs a row of its own. The table is built on the first call and lives until the program
    // ends, which keeps the pointers from KeysAt valid.
    static const std::vector<ObjectKeys> kObjects{
        {"roster.json", "", {"characters"}},
        {"roster.json",
         "/characters/*",
         {"id", "c_name", "kind", "characterSprite", "sideSprites", "mergeCountRequired", "defeatReward",
          "chaseSpeed", "shootingRange", "AttackDelay", "agentRadius", "agentAcceleration", "upgradeData"}},
        {"roster.json", "/characters/*/upgradeData/*", {"upgradeCost", "upgradeHealth", "upgradeDamage"}},
        {"boards.json", "", {"boards", "levelTemplates"}},
        {"boards.json",
         "/boards/*",
         {"name", "columns", "rows", "spacing", "cellSize", "blockOffset", "holes"}},
        {"boards.json",
         "/levelTemplates/*",
         {"name", "board", "spawnPoint", "finalPoint", "redFlag", "blueFlag", "ground"}},
        {"pieces.json", "", {"pieces"}},
        {"pieces.json", "/pieces/*", {"name", "cells"}},
        {"formations.json", "", {"forms"}},
        {"formations.json", "/forms/*", {"dataList"}},
        {"formations.json", "/forms/*/dataList/*", {"id", "cellIndex"}},
        {"draws.json", "", {"tables"}},
        {"draws.json", "/tables/*", {"name", "allCharacters", "container"}},
        {"draws.json", "/tables/*/container/*", {"level", "characters", "probabilities", "adjuster"}},
        {"levels.json", "", {"levels"}},
        {"levels.json",
         "/levels/*",
         {"levelObject", "moves", "reward", "cameraSize", "hardness", "aiPlacementProbability",
          "playerSpawnableBlocks", "AiSpawnableBlocks", "probabilityContainer"}},
        {"levels.json", "/levels/*/aiPlacementProbability", {"empty", "merge", "attack"}},
        {"pictures.json", "", {"plain", "pictures"}},
        {"pictures.json", "/plain", {"tint", "glyph", "roundness"}},
        {"pictures.json", "/pictures", {}},
        {"pictures.json", "/pictures/*", {"tint", "glyph", "roundness"}},
        {"leaderboard.json",
         "",
         {"usernames", "countries", "playerName", "popupTitle", "rankUpSprite", "rankDownSprite",
          "rankUpColor", "rankDownColor", "rankCounterAnimationDuration", "popupAppearDuration",
          "popupDisappearDuration", "minInitialRankPosition", "maxInitialRankPosition", "minRankDecrement",
          "maxRankDecrement"}},
        {"sounds.json", "", {"sampleRate", "sounds", "music"}},
        {"sounds.json", "/sounds/*", {"name", "volume", "pitch", "loop", "isSFX", "layers"}},
        {"sounds.json",
         "/sounds/*/layers/*",
         {"wave", "start", "length", "frequency", "sweepTo", "attack", "decay", "sustain", "release",
          "gain"}},
        {"sounds.json", "/music", {"mainMusic1", "mainMusic2", "musicAtStart"}},
        {"sounds.json", "/music/mainMusic1", {"bpm", "stepsPerBeat", "tracks"}},
        {"sounds.json", "/music/mainMusic2", {"bpm", "stepsPerBeat", "tracks"}},
        {"sounds.json",
         "/music/mainMusic1/tracks/*",
         {"wave", "gain", "hold", "attack", "decay", "notes", "sustain", "release"}},
        {"sounds.json",
         "/music/mainMusic2/tracks/*",
         {"wave", "gain", "hold", "attack", "decay", "notes", "sustain", "release"}},
        {"powers.json", "", {"powers"}},
        {"powers.json",
         "/powers/*",
         {"name", "effect", "icon", "title", "instruction", "unlockLevel", "price", "startCount", "grants"}},
        {"powers.json", "/powers/*/grants/*", {"level", "uses"}},
        {"upgrades.json", "", {"cards"}},
        {"upgrades.json", "/cards/*", {"type"}},
        {"tutorial.json", "", {"tutorialInfo"}},
        {"tutorial.json", "/tutorialInfo/*", {"name", "levelNumber", "tutorialData"}},
        {"tutorial.json",
         "/tutorialInfo/*/tutorialData/*",
         {"index", "title", "message", "showTextbox", "isHand", "isLine", "startfunction", "spawnBlockSystem",
          "blockCharacters", "placementType", "invokeState"}},
    };
    return kObjects;
}

// Null when the table has no such object. The file names are C strings, so strcmp compares their
// text; == would compare addresses.
const ObjectKeys* KeysAt(const char* file, const std::string& path) {
    const auto& objects = Objects();
    const auto it = std::find_if(objects.begin(), objects.end(), [&](const ObjectKeys& object) {
        return path == object.path && std::strcmp(file, object.file) == 0;
    });
    return it == objects.end() ? nullptr : &*it;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, and a plain char may be negative
    // for bytes above 127, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Edits (a letter added, dropped, changed, or two neighbours swapped) that turn a into b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the cost of turning the first i letters of a into the first j of b. Row and
    // column 0 stand for an empty side, where each letter is one addition or removal.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Two crossed neighbours cost one edit instead of two changes. For "tnit" and "tint",
            // at i = j = 3 the pairs "ni" and "in" cross, so the cost is d[1][1] + 1 = 1, and the
            // final t adds nothing.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Two edits at most, and fewer than a third of the key's letters: "ab" does not suggest "id".
constexpr std::size_t kMaxEdits = 2;
// One edit needs a longer key of at least 4 letters (3 < 4) and two edits at least 7 (6 < 7). So
// "nam" suggests "name", while "bmp" does not suggest "bpm": one swap, but 3 < 3 fails.
constexpr std::size_t kLettersPerEdit = 3;

}  // namespace

// The documents are kept by reference and must outlive the validator.
KeyValidator::KeyValidator(const ContentDocuments& documents, std::vector<ContentError>& errors)
    : documents(documents), check(errors) {}

void KeyValidator::Validate() {
    for (const char* file : ContentDocuments::kFiles) Walk(file, documents.Get(file), "", "");
}

void KeyValidator::Walk(const char* file, const Json& value, const std::string& pointer,
                        const std::string& path) {
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            Walk(file, value[i], JsonFields::Child(pointer, i), path + "/*");
        return;
    }
    if (!value.is_object()) return;
    // An object where none belongs is reported by the reader that expects something else there.
    const ObjectKeys* object = KeysAt(file, path);
    if (!object) return;
    for (const auto& [key, member] : value.items()) {
        const std::string at = JsonFields::Child(pointer, key);
        if (object->keys.empty()) {
            Walk(file, member, at, path + "/*");
        } else if (std::find(object->keys.begin(), object->keys.end(), key) != object->keys.end()) {
            Walk(file, member, at, path + "/" + key);
        } else {
            // The value under a refused key is not walked, so one misspelt name gives one report,
            // however much it holds.
            Refuse(file, pointer, key, object->keys);
        }
    }
}

// Walk calls this only with a non-empty `known`, so the list in the second message has something
// to show. The key is shortened in the location as well, which keeps an overlong key from swamping
// the message.
void KeyValidator::Refuse(const char* file, const std::string& pointer, const std::string& key,
                          const std::vector<std::string>& known) {
    const std::string at = JsonFields::Child(pointer, JsonDocument::Shortened(key));
    const std::string suggestion = Suggestion(key, known);
    if (!suggestion.empty()) {
        check.Report(
            file, at,
            fmt::format("unknown key {}; did you mean \"{}\"?", JsonDocument::QuoteText(key), suggestion));
    } else {
        check.Report(file, at,
                     fmt::format("unknown key {} (known here: {})", JsonDocument::QuoteText(key),
                                 fmt::join(known, ", ")));
    }
}

std::string KeyValidator::Suggestion(const std::string& key, const std::vector<std::string>& known) {
    const std::string lower = Lower(key);
    std::string best;
    // Starting one above the maximum means a candidate with three edits can never win. The strict
    // comparison below keeps the earlier of two equals: under /music, "mainMusic3" is one edit
    // from both mainMusic1 and mainMusic2, and mainMusic1 is suggested.
    std::size_t fewest = kMaxEdits + 1;
    for (const std::string& candidate : known) {
        // Each edit changes the length by one at most; nor is a far longer key worth measuring.
        if (std::max(key.size(), candidate.size()) - std::min(key.size(), candidate.size()) > kMaxEdits)
            continue;
        // Both sides are lowered, so a difference in case alone costs 0 edits and passes the
        // length test at any length: "Tint" gives "tint". The candidate is returned in its own
        // spelling.
        const std::size_t edits = EditDistance(lower, Lower(candidate));
        if (edits < fewest && edits * kLettersPerEdit < std::max(key.size(), candidate.size())) {
            fewest = edits;
            best = candidate;
        }
    }
    return best;
}
