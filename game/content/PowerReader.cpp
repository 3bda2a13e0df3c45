/*
 * Builds the list of powers from a JSON document, keeping the entries that pass their checks and
 * reporting the rest. Read first gathers the stored keys already in use, then ReadPower goes
 * through one entry at a time. ReadName adds the keys of an accepted name to that shared set, so a
 * later power clashes with an earlier one just as it would with a fixed key. The order of entries
 * therefore decides which of two equal names is reported.
 */
#include "game/content/PowerReader.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "game/content/ContentDocuments.h"
#include "game/content/JsonDocument.h"
#include "game/core/PrefKeys.h"

namespace {

constexpr std::size_t kMaxNameLength = 32;

// A letter, then letters and digits: no stem of the game's numbered keys ("_LEVELSTART12",
// "missionAttempt_3") can be made from it.
bool IsKeyName(const std::string& name) {
    // The casts matter: isalpha and isalnum are undefined for a negative char, which a byte of
    // non-ASCII text can be.
    if (name.empty() || name.size() > kMaxNameLength || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// ReadName both checks and claims this list, so a further key stored per power belongs here to be
// covered by the clash check.
std::vector<std::string> KeysOf(const std::string& name) {
    return {PrefKeys::PowerCount(name), PrefKeys::PowerUnlockShown(name), PrefKeys::PowerRewardClaimed(name)};
}

}  // namespace

PowerReader::PowerReader(const JsonDocument& document, const engine::PictureCatalog& pictures,
                         const std::vector<std::unique_ptr<CharacterData>>& roster,
                         std::vector<ContentError>& errors)
    : document(document.value),
      pictures(pictures),
      roster(roster),
      fields(ContentDocuments::kPowers, document, errors) {}

// Covers the fixed keys and two keys for each unit type of the roster; powers' keys are added
// later by ReadName.
std::set<std::string> PowerReader::TakenKeys() const {
    std::set<std::string> keys(PrefKeys::Fixed.begin(), PrefKeys::Fixed.end());
    for (const auto& unit : roster) {
        keys.insert(PrefKeys::UnitLevel(unit->c_name));
        keys.insert(PrefKeys::UnitLock(unit->c_name));
    }
    return keys;
}

void PowerReader::Read(std::vector<PowerDef>& out) {
    if (!fields.IsObject(document, "")) return;
    const Json* list = fields.Array(document, "", "powers");
    if (!list) return;
    // Rebuilt on each call, so names claimed by an earlier Read do not count as clashes.
    taken = TakenKeys();
    std::vector<PowerDef> powers;
    for (std::size_t i = 0; i < list->size(); ++i) {
        PowerDef power;
        if (ReadPower((*list)[i], JsonFields::Child("/powers", i), power)) powers.push_back(std::move(power));
    }
    // The list is replaced as a whole, but without the entries that failed, so it can be shorter
    // than the document's. On the early returns above `out` is left as it was.
    out = std::move(powers);
}

// Goes on after a fault, so that one load shows the author several mistakes of an entry; the
// verdict comes from the report count at the end.
bool PowerReader::ReadPower(const Json& entry, const std::string& pointer, PowerDef& out) {
    if (!fields.IsObject(entry, pointer)) return false;
    const int before = fields.ReportCount();
    ReadName(entry, pointer, out);
    ReadText(entry, pointer, "title", out.title);
    ReadText(entry, pointer, "instruction", out.instruction);
    if (fields.Read(entry, pointer, "icon", out.icon) && !pictures.Contains(out.icon))
        fields.Report(JsonFields::Child(pointer, "icon"),
                      JsonDocument::QuoteText(out.icon) + " is not a picture of pictures.json");
    std::string effect;
    if (fields.Read(entry, pointer, "effect", effect)) {
        if (const auto known = PowerEffects::Named(effect)) {
            out.effect = *known;
        } else {
            fields.Report(JsonFields::Child(pointer, "effect"),
                          fmt::format("{} is not an effect of the game ({})", JsonDocument::QuoteText(effect),
                                      fmt::join(PowerEffects::kNames, ", ")));
        }
    }
    fields.Read(entry, pointer, "unlockLevel", out.unlockLevel);
    fields.Read(entry, pointer, "price", out.price);
    fields.Read(entry, pointer, "startCount", out.startCount);
    // Must follow the reading of unlockLevel, which the grants are compared with.
    ReadGrants(entry, pointer, out);
    return fields.ReportCount() == before;
}

// Claims the name's keys as soon as the name passes, so they stay taken even if the power is
// dropped for another fault.
void PowerReader::ReadName(const Json& entry, const std::string& pointer, PowerDef& out) {
    if (!fields.Read(entry, pointer, "name", out.name)) return;
    const std::string at = JsonFields::Child(pointer, "name");
    if (!IsKeyName(out.name)) {
        fields.Report(at, fmt::format("{} must be a letter followed by letters and digits, at most {} "
                                      "characters: it names the power's stored keys",
                                      JsonDocument::QuoteText(out.name), kMaxNameLength));
        return;
    }
    // Two owners of one key would overwrite each other's progress.
    for (const std::string& key : KeysOf(out.name)) {
        // All the keys are tested before any is claimed; a name that clashes on one leaves the set
        // unchanged, and is reported once.
        if (taken.contains(key)) {
            fields.Report(at, fmt::format("{} makes the stored key {}, which is already in use "
                                          "(a fixed key, a unit type's or another power's)",
                                          JsonDocument::QuoteText(out.name), JsonDocument::QuoteText(key)));
            return;
        }
    }
    for (const std::string& key : KeysOf(out.name)) taken.insert(key);
}

void PowerReader::ReadText(const Json& entry, const std::string& pointer, const char* key, std::string& out) {
    if (fields.Read(entry, pointer, key, out) && out.empty())
        fields.Report(JsonFields::Child(pointer, key), std::string("a power needs its ") + key);
}

// A bad grant is left out and the rest are still read, but a report made here also makes ReadPower
// drop the whole power.
void PowerReader::ReadGrants(const Json& entry, const std::string& pointer, PowerDef& out) {
    const Json* grants = fields.Array(entry, pointer, "grants");
    if (!grants) return;
    const std::string listAt = JsonFields::Child(pointer, "grants");
    for (std::size_t i = 0; i < grants->size(); ++i) {
        const std::string at = JsonFields::Child(listAt, i);
        const Json& grant = (*grants)[i];
        PowerDef::Grant read;
        if (!fields.IsObject(grant, at) || !fields.Read(grant, at, "level", read.level) ||
            !fields.Read(grant, at, "uses", read.uses))
            continue;
        // Uses are granted only to an unlocked power.
        if (read.level < out.unlockLevel) {
            fields.Report(JsonFields::Child(at, "level"),
                          fmt::format("a grant at level {} comes before the power unlocks at level {} and "
                                      "would never be given",
                                      read.level, out.unlockLevel));
            continue;
        }
        out.grants.push_back(read);
    }
}
