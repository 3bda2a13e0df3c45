/*
 * Carries unit stats between the live roster, a separate records document and the roster's own
 * JSON. FromRoster and ToJson lead outwards; FromJson reads the records back and checks them, and
 * ApplyTo writes them into the roster JSON, matching unit types by id. ToJson and FromJson must
 * agree on key names and on the shape of the upgrade table. ApplyTo does not repeat FromJson's
 * checks, so a list from elsewhere goes in as it is.
 */
#include "game/content/RosterRecords.h"

#include <fmt/format.h>

#include <charconv>
#include <map>

#include "game/content/JsonFields.h"
#include "game/units/CharacterData.h"

namespace {

using Record = FileSaveSystem::CharacterDataJson;

// The shortest decimal that reads back as the same float, so 1.2f is written as 1.2.
double Decimal(float value) {
    // Ample for the shortest form of any float, sign and exponent included, so the result of
    // to_chars needs no error check.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // A plain widening would give 1.2000000476837158 for 1.2f; parsing the short text "1.2" as a
    // double gives 1.2. The widened value stays if parsing fails.
    double decimal = value;
    std::from_chars(text, end, decimal);
    return decimal;
}

// Shared by ToJson and RewriteTable, so both write an upgrade under the same three keys, which
// ReadRecord reads too.
Json UpgradeJson(const FileSaveSystem::UpgradeDataJson& upgrade) {
    return Json{{"upgradeCost", upgrade.upgradeCost},
                {"upgradeHealth", upgrade.upgradeHealth},
                {"upgradeDamage", upgrade.upgradeDamage}};
}

// The keys are those ToJson writes. Note "attackDelay" with a small a, where the roster JSON has
// "AttackDelay".
void ReadRecord(JsonFields& fields, const Json& entry, const std::string& pointer, Record& record) {
    fields.Read(entry, pointer, "id", record.id);
    fields.Read(entry, pointer, "mergeCountRequired", record.mergeCountRequired);
    fields.Read(entry, pointer, "level", record.level);
    fields.Read(entry, pointer, "defaultHealth", record.defaultHealth);
    fields.Read(entry, pointer, "damage", record.damage);
    fields.Read(entry, pointer, "chaseSpeed", record.chaseSpeed);
    fields.Read(entry, pointer, "shootingRange", record.shootingRange);
    fields.Read(entry, pointer, "attackDelay", record.attackDelay);
    const Json* table = fields.Array(entry, pointer, "upgradeData");
    if (!table) return;
    for (std::size_t i = 0; i < table->size(); ++i) {
        const std::string at = JsonFields::Child(pointer + "/upgradeData", i);
        FileSaveSystem::UpgradeDataJson upgrade;
        if (fields.IsObject((*table)[i], at)) {
            fields.Read((*table)[i], at, "upgradeCost", upgrade.upgradeCost);
            fields.Read((*table)[i], at, "upgradeHealth", upgrade.upgradeHealth);
            fields.Read((*table)[i], at, "upgradeDamage", upgrade.upgradeDamage);
        }
        // Pushed even when the entry is not an object, so that an entry's index plus one remains
        // its level.
        record.upgradeData.push_back(upgrade);
    }
}

// The stats a record states for its level must be the table's at that level.
void CheckLevelStats(JsonFields& fields, const Record& record, const std::string& pointer) {
    // Levels count from 1, so level 3 is checked against entry 2. With an empty table no level
    // passes the test below, and the lookup after it is not reached.
    const int levels = static_cast<int>(record.upgradeData.size());
    if (record.level < 1 || record.level > levels) {
        fields.Report(pointer + "/level", fmt::format("level {} is outside the upgrade table's levels 1..{}",
                                                      record.level, levels));
        return;
    }
    const auto& entry = record.upgradeData[static_cast<std::size_t>(record.level - 1)];
    if (record.defaultHealth != entry.upgradeHealth) {
        fields.Report(pointer + "/defaultHealth",
                      fmt::format("{} differs from upgradeHealth {} of level {}", record.defaultHealth,
                                  entry.upgradeHealth, record.level));
    }
    if (record.damage != entry.upgradeDamage) {
        fields.Report(pointer + "/damage", fmt::format("{} differs from upgradeDamage {} of level {}",
                                                       record.damage, entry.upgradeDamage, record.level));
    }
}

// Returns a pointer into `roster`, good only while its characters array is not resized or
// replaced. The first type with the id wins.
Json* TypeWithId(Json& roster, int id) {
    // The contains test has to come first: on a mutable object, operator[] would add a missing
    // "characters" as null.
    if (!roster.is_object() || !roster.contains("characters") || !roster["characters"].is_array())
        return nullptr;
    for (Json& type : roster["characters"]) {
        // Types with a missing or non-integer id are skipped, since get<int> would throw on a
        // string.
        if (type.is_object() && type.contains("id") && type["id"].is_number_integer() &&
            type["id"].get<int>() == id) {
            return &type;
        }
    }
    return nullptr;
}

// Entries the table keeps get their three values rewritten in place, so any other field of an
// entry survives.
void RewriteTable(const Record& record, Json& type) {
    // Adds a null member when the type has no table, which the next line turns into an empty
    // array.
    Json& table = type["upgradeData"];
    if (!table.is_array()) table = Json::array();
    while (table.size() > record.upgradeData.size()) table.erase(table.size() - 1);
    // The table ends up as long as the record's. From 5 entries, a record of 3 levels has already
    // lost the last two above; a record of 7 appends two empty objects here and fills them.
    for (std::size_t i = 0; i < record.upgradeData.size(); ++i) {
        if (i == table.size()) table.push_back(Json::object());
        if (!table[i].is_object()) table[i] = Json::object();
        const Json values = UpgradeJson(record.upgradeData[i]);
        for (const auto& [key, value] : values.items()) table[i][key] = value;
    }
}

}  // namespace

// Both initialisers below are positional, so their order has to follow the members of the record
// structs.
RosterRecords::List RosterRecords::FromRoster(const std::vector<std::unique_ptr<CharacterData>>& roster) {
    List list;
    for (const auto& data : roster) {
        Record record{data->id,
                      data->mergeCountRequired,
                      data->level,
                      data->defaultHealth,
                      data->defaultdamage,
                      data->chaseSpeed,
                      data->shootingRange,
                      data->AttackDelay,
                      {}};
        for (const auto& upgrade : data->upgradeData) {
            record.upgradeData.push_back({upgrade.upgradeCost, upgrade.upgradeHealth, upgrade.upgradeDamage});
        }
        list.characters.push_back(std::move(record));
    }
    return list;
}

// The three float stats go through Decimal to keep the written numbers short; the others are
// written as they are.
Json RosterRecords::ToJson(const List& list) {
    Json characters = Json::array();
    for (const Record& record : list.characters) {
        Json table = Json::array();
        for (const auto& upgrade : record.upgradeData) table.push_back(UpgradeJson(upgrade));
        characters.push_back(Json{{"id", record.id},
                                  {"mergeCountRequired", record.mergeCountRequired},
                                  {"level", record.level},
                                  {"defaultHealth", record.defaultHealth},
                                  {"damage", record.damage},
                                  {"chaseSpeed", Decimal(record.chaseSpeed)},
                                  {"shootingRange", Decimal(record.shootingRange)},
                                  {"attackDelay", Decimal(record.attackDelay)},
                                  {"upgradeData", std::move(table)}});
    }
    return Json{{"characters", std::move(characters)}};
}

// Gives a list only if nothing was reported. It still goes through all the records first, so one
// call collects the faults of the whole document.
std::optional<RosterRecords::List> RosterRecords::FromJson(const JsonDocument& records,
                                                           const std::string& file,
                                                           std::vector<ContentError>& errors) {
    JsonFields fields(file, records, errors);
    const Json& document = records.value;
    const Json* characters =
        fields.IsObject(document, "") ? fields.Array(document, "", "characters") : nullptr;
    if (!characters) return std::nullopt;
    List list;
    std::map<int, std::size_t> firstWithId;
    for (std::size_t i = 0; i < characters->size(); ++i) {
        const std::string pointer = JsonFields::Child("/characters", i);
        if (!fields.IsObject((*characters)[i], pointer)) continue;
        // Counted per record, so a fault in one does not keep the next from having its level stats
        // checked. They are compared only when the record itself read without a report, as
        // leftover defaults would bring misleading mismatches.
        const int before = fields.ReportCount();
        Record record;
        ReadRecord(fields, (*characters)[i], pointer, record);
        if (fields.ReportCount() == before) CheckLevelStats(fields, record, pointer);
        // emplace leaves an existing entry alone, so a third record with the same id is also
        // reported against the first.
        if (const auto [it, added] = firstWithId.emplace(record.id, i); !added) {
            fields.Report(pointer + "/id",
                          fmt::format("id {} is already used by /characters/{}", record.id, it->second));
        }
        list.characters.push_back(std::move(record));
    }
    if (fields.ReportCount() > 0) return std::nullopt;
    return list;
}

// Records that match are written even when others do not, so after false the roster may be partly
// changed. Types without a record keep their values. The record's level, defaultHealth and damage
// are not written; for a list from FromJson the last two equal the table's entry at that level.
bool RosterRecords::ApplyTo(const List& list, Json& roster, const std::string& file,
                            std::vector<ContentError>& errors) {
    bool applied = true;
    for (std::size_t i = 0; i < list.characters.size(); ++i) {
        const Record& record = list.characters[i];
        Json* type = TypeWithId(roster, record.id);
        if (!type) {
            errors.push_back({file, JsonFields::Child("/characters", i) + "/id",
                              fmt::format("no unit type of the roster has id {}", record.id)});
            applied = false;
            continue;
        }
        (*type)["mergeCountRequired"] = record.mergeCountRequired;
        (*type)["chaseSpeed"] = Decimal(record.chaseSpeed);
        (*type)["shootingRange"] = Decimal(record.shootingRange);
        (*type)["AttackDelay"] = Decimal(record.attackDelay);
        // Comes after the null check above, since it writes through the pointer; the table is
        // matched by position, entry 0 being level 1.
        RewriteTable(record, *type);
    }
    return applied;
}
