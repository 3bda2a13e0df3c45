#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonDocument.h"
#include "game/units/FileSaveSystem.h"

class CharacterData;

// The roster interchange records: what an export writes, and how an import's records are read and
// written back into the roster document.
class RosterRecords {
public:
    using List = FileSaveSystem::CharacterDataList;

    static List FromRoster(const std::vector<std::unique_ptr<CharacterData>>& roster);
    static Json ToJson(const List& list);
    // Every missing or mistyped field, a level outside its table, stats that differ from the table
    // at that level and a repeated id are reported under `file`.
    static std::optional<List> FromJson(const JsonDocument& records, const std::string& file,
                                        std::vector<ContentError>& errors);
    // Rewrites the stats of the roster document's types, matched by id, keeping every other field
    // and the order of the types. A record whose id no type has is reported under `file`.
    static bool ApplyTo(const List& list, Json& roster, const std::string& file,
                        std::vector<ContentError>& errors);
};
