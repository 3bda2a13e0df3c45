#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/PictureCatalog.h"
#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonFields.h"
#include "game/content/PowerDef.h"
#include "game/units/CharacterData.h"

// Reads powers.json, the power-up buttons of the HUD, checking what the game relies on: a name that
// makes preference keys of its own, a picture that exists, an effect the game has, grants that can
// be given. The ranges of its numbers are checked with every other file's.
class PowerReader {
public:
    // `document`, `pictures` and `roster` must outlive the reader.
    PowerReader(const JsonDocument& document, const engine::PictureCatalog& pictures,
                const std::vector<std::unique_ptr<CharacterData>>& roster, std::vector<ContentError>& errors);

    void Read(std::vector<PowerDef>& out);

private:
    bool ReadPower(const Json& entry, const std::string& pointer, PowerDef& out);
    void ReadName(const Json& entry, const std::string& pointer, PowerDef& out);
    void ReadText(const Json& entry, const std::string& pointer, const char* key, std::string& out);
    void ReadGrants(const Json& entry, const std::string& pointer, PowerDef& out);
    // The keys the game stores already, which no power's keys may be.
    std::set<std::string> TakenKeys() const;

    const Json& document;
    const engine::PictureCatalog& pictures;
    const std::vector<std::unique_ptr<CharacterData>>& roster;
    JsonFields fields;
    std::set<std::string> taken;
};
