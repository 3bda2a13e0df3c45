/*
 * Checks parsed content against rules that tie several values together, such as unique ids, cells
 * that exist on a board and draw bounds that don't decrease. Validate is the entry point and hands
 * each part of the content to its own helpers, which walk it by index so that every error carries
 * a JSON pointer to the offending element. Nothing stops at the first problem: helpers report
 * through the shared ContentCheck and go on. It must run only after the range check and the parse
 * have succeeded, because the stats check divides by a damage value. Null references left by
 * unresolved names are tolerated.
 */
#include "game/content/ContentValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "game/content/ContentDocuments.h"
#include "game/content/GameContent.h"
#include "game/content/JsonDocument.h"
#include "game/content/JsonFields.h"
#include "game/core/PrefKeys.h"

namespace {

constexpr int kMinScale = 0;
constexpr int kMaxScale = 100;
// A unit falls within this many hits of its own level's damage, so that even at the slowest attack
// rate a fight of equals ends in a few minutes.
constexpr int kMaxHitsToFall = 50;

}  // namespace

// The content is held by reference, so it must outlive the validator.
ContentValidator::ContentValidator(const GameContent& content, std::vector<ContentError>& errors)
    : content(content), check(errors) {}

// The order of the steps decides only the order of the reported errors, since no step uses
// another's outcome. Names are collected in table order, so a position in the list is also the
// index under /tables.
void ContentValidator::Validate() {
    ValidateRoster();
    ValidateFormations();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < content.drawTables.size(); ++i) {
        ValidateDrawTable(*content.drawTables[i], JsonFields::Child("/tables", i));
        names.push_back(content.drawTables[i]->name);
    }
    check.UniqueNames(ContentDocuments::kDraws, "/tables", names);
    for (std::size_t i = 0; i < content.levels.size(); ++i)
        ValidateLevel(*content.levels[i], JsonFields::Child("/levels", i));
}

void ContentValidator::ValidateRoster() {
    ValidateRosterIds();
    std::vector<std::string> names;
    for (const auto& data : content.roster) names.push_back(data->c_name);
    check.UniqueNames(ContentDocuments::kRoster, "/characters", names, "c_name");
    for (std::size_t i = 0; i < content.roster.size(); ++i) {
        ValidateKeyName(i);
        ValidateStats(i);
    }
}

// Each id is remembered with the index that used it first. emplace leaves an existing entry alone,
// so with ids 0, 4, 4, 4 both later entries are reported against /characters/1. The map then also
// answers whether id 0 occurs at all; an empty roster is not reported for lacking it.
void ContentValidator::ValidateRosterIds() {
    std::map<int, std::size_t> first;
    for (std::size_t i = 0; i < content.roster.size(); ++i) {
        const int id = content.roster[i]->id;
        if (const auto [it, added] = first.emplace(id, i); !added) {
            check.Report(ContentDocuments::kRoster, JsonFields::Child("/characters", i) + "/id",
                         fmt::format("id {} is already used by /characters/{}", id, it->second));
        }
    }
    if (!content.roster.empty() && !first.contains(0)) {
        check.Report(ContentDocuments::kRoster, "/characters",
                     "no unit type has id 0, the type that is always unlocked");
    }
}

// A type's name is the preference key of its level, and with "lock" appended of its lock state.
void ContentValidator::ValidateKeyName(std::size_t index) {
    const std::string& name = content.roster[index]->c_name;
    const std::string pointer = JsonFields::Child("/characters", index) + "/c_name";
    auto report = [&](const std::string& message) {
        check.Report(ContentDocuments::kRoster, pointer, message);
    };
    // Fixed keys clash only on an exact match, while the level stems below are compared as
    // prefixes, because a stem is the start of a key and not a whole one.
    for (const char* key : PrefKeys::Fixed) {
        if (name == key)
            report(fmt::format("{} collides with the preference key \"{}\"", JsonDocument::QuoteText(name),
                               key));
    }
    for (const char* stem : PrefKeys::LevelStems) {
        if (name.starts_with(stem))
            report(fmt::format("{} starts with the preference key stem \"{}\"", JsonDocument::QuoteText(name),
                               stem));
    }
    // The clash runs one way, so each type is compared with all the others and the error lands on
    // the type whose name equals the other's lock key. With types "Orc" and "Orclock", the second
    // is reported.
    for (std::size_t other = 0; other < content.roster.size(); ++other) {
        const std::string& otherName = content.roster[other]->c_name;
        if (other != index && name == PrefKeys::UnitLock(otherName)) {
            report(fmt::format("{} collides with the lock key of {} (/characters/{})",
                               JsonDocument::QuoteText(name), JsonDocument::QuoteText(otherName), other));
        }
    }
}

// Rounds health divided by damage up, since a last partial hit still counts. With damage 2, health
// 100 gives 101 / 2 = 50 hits and passes, while health 101 gives 102 / 2 = 51 and is reported. A
// damage of zero would divide by zero here, which is why the range check has to pass first.
void ContentValidator::ValidateStats(std::size_t index) {
    const CharacterData& data = *content.roster[index];
    for (std::size_t level = 0; level < data.upgradeData.size(); ++level) {
        const CharacterData::UpgradeData& upgrade = data.upgradeData[level];
        // Both are positive: the range check has seen to that.
        const int hits = (upgrade.upgradeHealth + upgrade.upgradeDamage - 1) / upgrade.upgradeDamage;
        if (hits > kMaxHitsToFall) {
            check.Report(ContentDocuments::kRoster,
                         JsonFields::Child(JsonFields::Child("/characters", index) + "/upgradeData", level) +
                             "/upgradeHealth",
                         fmt::format("upgradeHealth {} lasts {} hits of upgradeDamage {}, more than {}",
                                     upgrade.upgradeHealth, hits, upgrade.upgradeDamage, kMaxHitsToFall));
        }
    }
}

void ContentValidator::ValidateFormations() {
    const auto& forms = content.formations.forms;
    for (std::size_t f = 0; f < forms.size(); ++f) {
        // Starts afresh for each formation: two formations may use the same cell, but two blocks
        // of one formation may not.
        std::map<int, std::size_t> taken;
        for (std::size_t d = 0; d < forms[f].dataList.size(); ++d) {
            const Formations::Data& data = forms[f].dataList[d];
            const std::string pointer = JsonFields::Child(JsonFields::Child("/forms", f) + "/dataList", d);
            ValidateFormationCell(pointer + "/cellIndex", data.cellIndex);
            if (const auto [it, added] = taken.emplace(data.cellIndex, d); !added) {
                check.Report(ContentDocuments::kFormations, pointer + "/cellIndex",
                             fmt::format("cell {} already holds a block of this formation ({}/dataList/{})",
                                         data.cellIndex, JsonFields::Child("/forms", f), it->second));
            }
        }
    }
}

// A formation isn't tied to one board, so its cell has to exist on every board in play. Cell 22
// passes on a board of 25 cells and is reported on one of 20, with one error per board that
// refuses it. The hole test comes second so that IsHole is asked only about an index within the
// board.
void ContentValidator::ValidateFormationCell(const std::string& pointer, int cellIndex) {
    for (const BoardDef* board : BoardsInPlay()) {
        if (cellIndex < 0 || cellIndex >= board->CellCount()) {
            check.Report(ContentDocuments::kFormations, pointer,
                         fmt::format("{} is not a cell of board {} ({} cells)", cellIndex,
                                     JsonDocument::QuoteText(board->name), board->CellCount()));
        } else if (board->IsHole(cellIndex)) {
            check.Report(
                ContentDocuments::kFormations, pointer,
                fmt::format("{} is a hole of board {}", cellIndex, JsonDocument::QuoteText(board->name)));
        }
    }
}

// Levels whose board can't be found are skipped, and a board shared by several levels is listed
// once, so a bad cell isn't reported again for each of those levels. The pointers refer to
// elements of content.boards and hold only while that vector is unchanged.
std::vector<const BoardDef*> ContentValidator::BoardsInPlay() const {
    std::vector<const BoardDef*> boards;
    for (const auto& level : content.levels) {
        const BoardDef* board = content.BoardOf(level->levelObject);
        if (board && std::find(boards.begin(), boards.end(), board) == boards.end()) boards.push_back(board);
    }
    return boards;
}

void ContentValidator::ValidateDrawTable(const CharacterProbabilityContainer& table,
                                         const std::string& pointer) {
    const char* file = ContentDocuments::kDraws;
    const auto& roster = table.allCharacters;
    // An entry can be null when its name was not resolved, hence the test before its id is read.
    if (!roster.empty() && roster[0] && roster[0]->id != 0) {
        check.Report(file, pointer + "/allCharacters/0",
                     fmt::format("{} has id {}; the first type must be the one with id 0, which is always "
                                 "unlocked",
                                 JsonDocument::QuoteText(roster[0]->c_name), roster[0]->id));
    }
    // Rows beyond the number of unit types are accepted; only a shortage is an error.
    if (table.container.size() < roster.size()) {
        check.Report(file, pointer + "/container",
                     fmt::format("{} rows for {} unit types; every stage needs its row",
                                 table.container.size(), roster.size()));
    }
    if (!table.container.empty() && table.container[0].level != 0) {
        check.Report(
            file, pointer + "/container/0/level",
            fmt::format("row 0 has level {}; it must be 0, so that a type is drawable from the first level",
                        table.container[0].level));
    }
    ValidateDrawRows(table, pointer);
}

// The number of probabilities sets the length that the row's other two lists must at least reach;
// longer lists pass. Bounds are checked twice, as written and with the adjusters added, because a
// row can be in order before the adjustment and out of order after it.
void ContentValidator::ValidateDrawRows(const CharacterProbabilityContainer& table,
                                        const std::string& pointer) {
    const char* file = ContentDocuments::kDraws;
    for (std::size_t r = 0; r < table.container.size(); ++r) {
        const CharacterProbabilityContainer::Container& row = table.container[r];
        const std::string at = JsonFields::Child(pointer + "/container", r);
        const std::size_t bounds = row.probabilities.size();
        if (row.characters.size() < bounds) {
            check.Report(file, at + "/characters",
                         fmt::format("{} unit types for {} probabilities", row.characters.size(), bounds));
        }
        ValidateBounds(at + "/probabilities", row.probabilities, "bound");
        if (row.adjuster.size() < bounds) {
            check.Report(file, at + "/adjuster",
                         fmt::format("{} adjusters for {} probabilities", row.adjuster.size(), bounds));
            // The sum below reads one adjuster for each bound and would run past the end of a
            // shorter list.
            continue;
        }
        // Works on a copy, leaving the row as loaded. Bounds 30, 70, 100 with adjusters 50, 0, 0
        // become 80, 70, 100, so the error falls on adjuster 1, where 70 is below 80.
        std::vector<int> adjusted(row.probabilities);
        for (std::size_t i = 0; i < bounds; ++i) adjusted[i] += row.adjuster[i];
        ValidateBounds(at + "/adjuster", adjusted, "adjusted bound");
    }
}

void ContentValidator::ValidateBounds(const std::string& pointer, const std::vector<int>& bounds,
                                      const char* what) {
    const char* file = ContentDocuments::kDraws;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const std::string at = JsonFields::Child(pointer, i);
        check.InRange(file, at, bounds[i], kMinScale, kMaxScale, what);
        // Equal neighbours pass. Each bound is compared only with the one just before it, so 50,
        // 30, 40 gives a single error, at index 1.
        if (i > 0 && bounds[i] < bounds[i - 1]) {
            check.Report(
                file, at,
                fmt::format("{} {} is below the one before it ({})", what, bounds[i], bounds[i - 1]));
        }
    }
}

void ContentValidator::ValidateLevel(const LevelSO& level, const std::string& pointer) {
    ValidatePieceList(level, pointer + "/playerSpawnableBlocks", level.playerSpawnableBlocks);
    ValidatePieceList(level, pointer + "/AiSpawnableBlocks", level.AiSpawnableBlocks);
}

void ContentValidator::ValidatePieceList(const LevelSO& level, const std::string& pointer,
                                         const std::vector<const engine::Template*>& pieces) {
    const BoardDef* board = content.BoardOf(level.levelObject);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PieceDef* piece = content.PieceOf(pieces[i]);
        // A null board or piece means the template led to no def, so there is nothing to compare
        // and the entry is passed over.
        if (board && piece && !board->Fits(*piece)) {
            check.Report(
                ContentDocuments::kLevels, JsonFields::Child(pointer, i),
                fmt::format("piece {} fits nowhere on board {}", JsonDocument::QuoteText(piece->name),
                            JsonDocument::QuoteText(board->name)));
        }
    }
}
