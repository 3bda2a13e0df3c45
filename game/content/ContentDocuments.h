#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonDocument.h"

// The parsed JSON of every content file, by file name, before it becomes data assets.
class ContentDocuments {
public:
    static constexpr const char* kRoster = "roster.json";
    static constexpr const char* kBoards = "boards.json";
    static constexpr const char* kPieces = "pieces.json";
    static constexpr const char* kFormations = "formations.json";
    static constexpr const char* kDraws = "draws.json";
    static constexpr const char* kLevels = "levels.json";
    static constexpr const char* kPictures = "pictures.json";
    static constexpr const char* kLeaderboard = "leaderboard.json";
    static constexpr const char* kSounds = "sounds.json";
    static constexpr const char* kPowers = "powers.json";
    static constexpr const char* kUpgrades = "upgrades.json";
    static constexpr const char* kTutorial = "tutorial.json";
    static constexpr std::array<const char*, 12> kFiles{kRoster, kBoards, kPieces,   kFormations,
                                                        kDraws,  kLevels, kPictures, kLeaderboard,
                                                        kSounds, kPowers, kUpgrades, kTutorial};

    // Reads every content file of `dir`; each one that is missing or malformed is reported and
    // left out.
    static ContentDocuments Read(const std::string& dir, std::vector<ContentError>& errors);

    // The document of a content file; a null document for one that was not read.
    const JsonDocument& Document(const std::string& file) const;
    const Json& Get(const std::string& file) const { return Document(file).value; }
    Json& Get(const std::string& file) { return documents[file].value; }
    // Puts `document` in the place of content file `file`, as if read from the folder.
    void Set(const std::string& file, JsonDocument document) { documents[file] = std::move(document); }
    bool Has(const std::string& file) const { return documents.contains(file); }
    // Every content file was read.
    bool Complete() const;

private:
    std::map<std::string, JsonDocument> documents;
};
