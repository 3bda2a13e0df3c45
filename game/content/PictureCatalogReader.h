#pragma once

#include <string>
#include <vector>

#include "engine/ui/PictureCatalog.h"
#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonFields.h"

// Reads pictures.json, the look of every picture id, into the catalog the client draws images with,
// checking each rule on the way: an unreadable entry would draw as something else without a word.
class PictureCatalogReader {
public:
    // `document` must outlive the reader.
    PictureCatalogReader(const JsonDocument& document, std::vector<ContentError>& errors);

    void Read(engine::PictureCatalog& out);

private:
    bool ReadPicture(const Json& entry, const std::string& pointer, engine::PictureCatalog::Picture& out);
    bool ReadTint(const Json& value, const std::string& pointer, glm::vec4& out);
    bool ReadGlyph(const Json& value, const std::string& pointer, std::uint32_t& out);

    const Json& document;
    JsonFields fields;
};
