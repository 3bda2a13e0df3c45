#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonDocument.h"

// Reading the JSON text of content files and roster records, and laying it out to be written.
class JsonFile {
public:
    // Parses `text` with JsonReader's rules; a syntax error or a broken rule is reported under
    // `label` with its line and column. Every JSON file the game reads comes through here.
    static std::optional<JsonDocument> Parse(const std::string& text, const std::string& label,
                                             std::vector<ContentError>& errors);
    static std::optional<JsonDocument> Read(const std::string& path, const std::string& label,
                                            std::vector<ContentError>& errors);
    // The layout of the authored files: containers of plain values on one line, others one child
    // per line, two spaces per level.
    static std::string Pretty(const Json& document);
};
