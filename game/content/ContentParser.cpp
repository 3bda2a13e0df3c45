/*
 * Turns the parsed JSON documents into the structs of GameContent, one list after another in the
 * order of the table in Parse. The reader of each list fills a new object field by field and
 * appends it even when some fields failed, so positions match the JSON as long as every element is
 * an object. Names that refer to other content are looked up in what has been read so far. Faults
 * in the JSON's shape are counted by JsonFields and decide Parse's result, while names that lead
 * nowhere go straight to the error list.
 */
#include "game/content/ContentParser.h"

#include <array>
#include <utility>

#include "game/content/ContentDocuments.h"
#include "game/content/GameContent.h"
#include "game/content/JsonDocument.h"
#include "game/content/JsonFields.h"

namespace {

// Calls `read(entry, pointer)` for every element of the array `key`, reporting elements that are
// not objects.
template <class Read>
void ForEachObject(JsonFields& fields, const Json& parent, const std::string& pointer, const char* key,
                   Read read) {
    // Without an array there is nothing to call `read` for, and the caller's list stays as it was.
    const Json* list = fields.Array(parent, pointer, key);
    if (!list) return;
    const std::string at = JsonFields::Child(pointer, key);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string entry = JsonFields::Child(at, i);
        // The pointer grows with the nesting: "forms", 3 and "dataList" lead to entries such as
        // /forms/3/dataList/0, which the reader extends with its field names. An element that is
        // not an object is skipped and the rest are still read.
        if (fields.IsObject((*list)[i], entry)) read((*list)[i], entry);
    }
}

// A label as the JSON spells it, and the value it stands for.
template <class Enum>
using Choice = std::pair<const char*, Enum>;

// Labels are compared exactly, so case matters: the unit kinds are lower case, the hardness labels
// below are capitalised.
constexpr std::array<Choice<UnitKind>, 3> kKinds{
    {{"soldier", UnitKind::Soldier}, {"spearman", UnitKind::Spearman}, {"archer", UnitKind::Archer}}};
constexpr std::array<Choice<LevelSO::Hardness>, 3> kHardness{{{"Easy", LevelSO::Hardness::Easy},
                                                              {"Hard", LevelSO::Hardness::Hard},
                                                              {"SuperHard", LevelSO::Hardness::SuperHard}}};

// "a, b or c"
template <class Enum, std::size_t N>
std::string Labels(const std::array<Choice<Enum>, N>& choices) {
    std::string labels;
    for (std::size_t i = 0; i < N; ++i) {
        // Only the last label is joined with "or": three kinds give "soldier, spearman or archer".
        if (i > 0) labels += i + 1 == N ? " or " : ", ";
        labels += choices[i].first;
    }
    return labels;
}

// Reads the string `key` as one of `choices`.
template <class Enum, std::size_t N>
void ReadChoice(JsonFields& fields, const Json& entry, const std::string& pointer, const char* key,
                const std::array<Choice<Enum>, N>& choices, const char* what, Enum& out) {
    std::string name;
    // When the string cannot be read, `out` keeps its value and no second error about its choices
    // is added.
    if (!fields.Read(entry, pointer, key, name)) return;
    for (const auto& [label, value] : choices) {
        if (name == label) {
            out = value;
            return;
        }
    }
    // Reported through `fields` rather than straight to the error list, so an unknown label counts
    // in ReportCount and makes Parse return false.
    fields.Report(JsonFields::Child(pointer, key),
                  JsonDocument::QuoteText(name) + " is not " + what + " (" + Labels(choices) + ")");
}

void ReadUpgrade(JsonFields& fields, const Json& entry, const std::string& pointer,
                 CharacterData::UpgradeData& upgrade) {
    fields.Read(entry, pointer, "upgradeCost", upgrade.upgradeCost);
    fields.Read(entry, pointer, "upgradeHealth", upgrade.upgradeHealth);
    fields.Read(entry, pointer, "upgradeDamage", upgrade.upgradeDamage);
}

}  // namespace

ContentParser::ContentParser(GameContent& content, std::vector<ContentError>& errors)
    : content(content), errors(errors) {}

// The result speaks of the JSON's shape alone: an unresolved name is added to the errors but
// leaves it true, so the caller has to look at the error list as well.
bool ContentParser::Parse(const ContentDocuments& documents) {
    using ReadElement = void (ContentParser::*)(JsonFields&, const Json&, const std::string&);
    // Pairs an array of a file with the member function that reads one of its elements. A file may
    // appear more than once, as the boards file does for its two arrays.
    struct List {
        const char* file;
        const char* key;
        ReadElement read;
    };
    // Later lists refer to earlier ones by name.
    const List lists[] = {
        {ContentDocuments::kRoster, "characters", &ContentParser::ReadCharacter},
        {ContentDocuments::kBoards, "boards", &ContentParser::ReadBoard},
        {ContentDocuments::kBoards, "levelTemplates", &ContentParser::ReadLevelTemplate},
        {ContentDocuments::kPieces, "pieces", &ContentParser::ReadPiece},
        {ContentDocuments::kFormations, "forms", &ContentParser::ReadForm},
        {ContentDocuments::kDraws, "tables", &ContentParser::ReadDrawTable},
        {ContentDocuments::kLevels, "levels", &ContentParser::ReadLevel},
    };
    bool readable = true;
    for (const List& list : lists) {
        JsonFields fields(list.file, documents.Document(list.file), errors);
        const Json& document = documents.Get(list.file);
        // A file that was not read comes back as a null document, which is no object: it is
        // reported at the root and its list is skipped.
        if (fields.IsObject(document, "")) {
            ForEachObject(fields, document, "", list.key, [&](const Json& entry, const std::string& pointer) {
                (this->*list.read)(fields, entry, pointer);
            });
        }
        // One faulty list keeps the result false, but the loop goes on so that the faults of the
        // later lists are reported too.
        readable = readable && fields.ReportCount() == 0;
    }
    return readable;
}

void ContentParser::ReadCharacter(JsonFields& fields, const Json& entry, const std::string& pointer) {
    // The object keeps its address when its pointer moves into the roster, so the draw tables can
    // hold plain pointers to it while the roster grows.
    auto data = std::make_unique<CharacterData>();
    fields.Read(entry, pointer, "id", data->id);
    fields.Read(entry, pointer, "c_name", data->c_name);
    ReadChoice(fields, entry, pointer, "kind", kKinds, "a unit kind", data->kind);
    fields.Read(entry, pointer, "characterSprite", data->characterSprite);
    // The player's and the opponent's; the range check holds them to two.
    std::vector<std::string> sideSprites;
    // Has to be read before upgradeData, whose rows copy these sprites.
    fields.Read(entry, pointer, "sideSprites", sideSprites);
    fields.Read(entry, pointer, "mergeCountRequired", data->mergeCountRequired);
    fields.Read(entry, pointer, "defeatReward", data->defeatReward);
    fields.Read(entry, pointer, "chaseSpeed", data->chaseSpeed);
    fields.Read(entry, pointer, "shootingRange", data->shootingRange);
    fields.Read(entry, pointer, "AttackDelay", data->AttackDelay);
    fields.Read(entry, pointer, "agentRadius", data->agentRadius);
    fields.Read(entry, pointer, "agentAcceleration", data->agentAcceleration);
    ForEachObject(fields, entry, pointer, "upgradeData", [&](const Json& row, const std::string& at) {
        CharacterData::UpgradeData upgrade;
        ReadUpgrade(fields, row, at, upgrade);
        // The same pair goes into each upgrade row. With any other number of sprites the row keeps
        // its default, and no element that is not there is touched.
        if (sideSprites.size() == 2) upgrade.characterSprites = {sideSprites[0], sideSprites[1]};
        data->upgradeData.push_back(std::move(upgrade));
    });
    // The key is the prefix plus `c_name`, not `id`; draw tables find their unit types under the
    // same key.
    data->Character = &content.TemplateNamed(GameContent::kUnitPrefix + data->c_name);
    // Comes after every field and upgrade row has been read, and belongs below any field added
    // later.
    data->ReloadData();
    content.roster.push_back(std::move(data));
}

void ContentParser::ReadBoard(JsonFields& fields, const Json& entry, const std::string& pointer) {
    BoardDef board;
    fields.Read(entry, pointer, "name", board.name);
    fields.Read(entry, pointer, "columns", board.columns);
    fields.Read(entry, pointer, "rows", board.rows);
    fields.Read(entry, pointer, "spacing", board.spacing);
    fields.Read(entry, pointer, "cellSize", board.cellSize);
    fields.Read(entry, pointer, "blockOffset", board.blockOffset);
    fields.Read(entry, pointer, "holes", board.holes);
    // Added whatever its values are, as the rules on them are BoardValidator's, which rebuilds
    // /boards/i from the position in this list.
    content.boards.push_back(std::move(board));
}

void ContentParser::ReadLevelTemplate(JsonFields& fields, const Json& entry, const std::string& pointer) {
    LevelTemplateDef level;
    fields.Read(entry, pointer, "name", level.name);
    // The lookup runs only when a string was read, so a field that failed to read does not get a
    // second error. The template is kept with its unresolved name, and BoardValidator then leaves
    // out the check of its cells.
    if (fields.Read(entry, pointer, "board", level.board) && !content.FindBoard(level.board)) {
        Unresolved(fields.File(), JsonFields::Child(pointer, "board"), level.board, "board");
    }
    fields.Read(entry, pointer, "spawnPoint", level.spawnPoint);
    fields.Read(entry, pointer, "finalPoint", level.finalPoint);
    fields.Read(entry, pointer, "redFlag", level.redFlag);
    fields.Read(entry, pointer, "blueFlag", level.blueFlag);
    fields.Read(entry, pointer, "ground", level.ground);
    // The result is not used: the call makes the name known, so that ReadLevel can resolve its
    // `levelObject` to this template.
    content.TemplateNamed(GameContent::kLevelPrefix + level.name);
    content.levelTemplates.push_back(std::move(level));
}

void ContentParser::ReadPiece(JsonFields& fields, const Json& entry, const std::string& pointer) {
    PieceDef piece;
    fields.Read(entry, pointer, "name", piece.name);
    fields.Read(entry, pointer, "cells", piece.cells);
    // Makes the piece known under its prefix for the block lists of the levels, which are read
    // later.
    content.TemplateNamed(GameContent::kPiecePrefix + piece.name);
    content.pieces.push_back(std::move(piece));
}

void ContentParser::ReadForm(JsonFields& fields, const Json& entry, const std::string& pointer) {
    Formations::Form form;
    ForEachObject(fields, entry, pointer, "dataList", [&](const Json& item, const std::string& at) {
        Formations::Data data;
        fields.Read(item, at, "id", data.id);
        fields.Read(item, at, "cellIndex", data.cellIndex);
        form.dataList.push_back(data);
    });
    // A form without a usable dataList is still added, empty, so the forms after it keep their
    // positions. The cell indices are taken as they stand; no board is consulted here.
    content.formations.forms.push_back(std::move(form));
}

void ContentParser::ReadDrawTable(JsonFields& fields, const Json& entry, const std::string& pointer) {
    auto table = std::make_unique<CharacterProbabilityContainer>();
    fields.Read(entry, pointer, "name", table->name);
    std::vector<std::string> roster;
    fields.Read(entry, pointer, "allCharacters", roster);
    for (std::size_t i = 0; i < roster.size(); ++i) {
        CharacterData* data = content.FindCharacter(roster[i]);
        if (!data)
            Unresolved(fields.File(), JsonFields::Child(pointer + "/allCharacters", i), roster[i],
                       "unit type");
        // A null goes in for an unknown unit type, which keeps the list in step with the JSON.
        table->allCharacters.push_back(data);
    }
    ForEachObject(fields, entry, pointer, "container", [&](const Json& item, const std::string& at) {
        CharacterProbabilityContainer::Container row;
        fields.Read(item, at, "level", row.level);
        std::vector<std::string> characters;
        fields.Read(item, at, "characters", characters);
        // Unknown names become null entries, so `characters` keeps the length and order it has in
        // the JSON, next to `probabilities`.
        row.characters =
            Templates(fields.File(), at + "/characters", characters, GameContent::kUnitPrefix, "unit type");
        fields.Read(item, at, "probabilities", row.probabilities);
        fields.Read(item, at, "adjuster", row.adjuster);
        table->container.push_back(std::move(row));
    });
    content.drawTables.push_back(std::move(table));
}

void ContentParser::ReadLevel(JsonFields& fields, const Json& entry, const std::string& pointer) {
    auto level = std::make_unique<LevelSO>();
    // Named by position, counting from 1: with two levels already stored, this one is "level 3".
    level->name = "level " + std::to_string(content.levels.size() + 1);
    std::string name;
    if (fields.Read(entry, pointer, "levelObject", name)) {
        level->levelObject = Resolve(fields.File(), pointer + "/levelObject", name, GameContent::kLevelPrefix,
                                     "level template");
    }
    fields.Read(entry, pointer, "moves", level->moves);
    fields.Read(entry, pointer, "reward", level->reward);
    fields.Read(entry, pointer, "cameraSize", level->cameraSize);
    ReadChoice(fields, entry, pointer, "hardness", kHardness, "a hardness label", level->hardness);
    // `aiPlacementProbability` is a nested object, so its fields are read from `odds` with a
    // longer pointer; without the object the level keeps its default odds.
    if (const Json* odds = fields.Object(entry, pointer, "aiPlacementProbability")) {
        const std::string at = pointer + "/aiPlacementProbability";
        fields.Read(*odds, at, "empty", level->aiPlacementProbability.empty);
        fields.Read(*odds, at, "merge", level->aiPlacementProbability.merge);
        fields.Read(*odds, at, "attack", level->aiPlacementProbability.attack);
    }
    std::vector<std::string> pieces;
    if (fields.Read(entry, pointer, "playerSpawnableBlocks", pieces)) {
        level->playerSpawnableBlocks = Templates(fields.File(), pointer + "/playerSpawnableBlocks", pieces,
                                                 GameContent::kPiecePrefix, "piece");
    }
    // `pieces` is used again from the player's list, so the test also keeps the player's blocks
    // from being given to the opponent when this field cannot be read.
    if (fields.Read(entry, pointer, "AiSpawnableBlocks", pieces)) {
        level->AiSpawnableBlocks = Templates(fields.File(), pointer + "/AiSpawnableBlocks", pieces,
                                             GameContent::kPiecePrefix, "piece");
    }
    // `name` may still hold the level template's name, so it is looked up only after a successful
    // read.
    if (fields.Read(entry, pointer, "probabilityContainer", name)) {
        // Stays null when no such table exists; the level is added all the same, with the error
        // reported.
        level->probabilityContainer = content.FindDrawTable(name);
        if (!level->probabilityContainer) {
            Unresolved(fields.File(), pointer + "/probabilityContainer", name, "draw table");
        }
    }
    content.levels.push_back(std::move(level));
}

std::vector<const engine::Template*> ContentParser::Templates(const std::string& file,
                                                              const std::string& pointer,
                                                              const std::vector<std::string>& names,
                                                              const char* prefix, const char* what) {
    std::vector<const engine::Template*> found;
    found.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each name yields one entry, null if it is unknown, so found[i] belongs to names[i]. The
        // error carries the index: an unknown second piece is reported at /playerSpawnableBlocks/1
        // under its level.
        found.push_back(Resolve(file, JsonFields::Child(pointer, i), names[i], prefix, what));
    }
    return found;
}

const engine::Template* ContentParser::Resolve(const std::string& file, const std::string& pointer,
                                               const std::string& name, const char* prefix,
                                               const char* what) {
    // The search uses the prefixed key, but the error quotes the bare name, as it is written in
    // the JSON. The prefix also keeps kinds apart: a piece's name does not resolve as a unit type.
    const engine::Template* found = content.FindTemplate(prefix + name);
    if (!found) Unresolved(file, pointer, name, what);
    return found;
}

void ContentParser::Unresolved(const std::string& file, const std::string& pointer, const std::string& name,
                               const char* what) {
    // Bypasses JsonFields, so ReportCount does not rise and Parse's result is unaffected. `what`
    // makes the message read, for example, no draw table named "x".
    errors.push_back({file, pointer, std::string("no ") + what + " named " + JsonDocument::QuoteText(name)});
}
