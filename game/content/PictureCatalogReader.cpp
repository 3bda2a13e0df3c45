/*
 * Fills a picture catalog from a JSON document, handing over an entry only when reading it raised
 * no report. Read takes the entry under "plain" first, then walks "pictures", and a fault in one
 * entry does not keep the others from being read. ReadPicture passes tint and glyph to their own
 * readers. They all report through the shared fields object, whose count decides whether an entry
 * is kept.
 */
#include "game/content/PictureCatalogReader.h"

#include <charconv>

#include <fmt/format.h>

#include "game/content/ContentDocuments.h"

namespace {

// Private-use codepoints are where icon fonts keep their glyphs; anything from a space up can be one.
constexpr std::uint32_t kFirstGlyph = 0x20;
constexpr std::uint32_t kLastGlyph = 0x10FFFF;
constexpr float kPill = 0.5f;
// Far more than the game draws; a catalog is looked up by id, so this only bounds the load.
constexpr std::size_t kMaxPictures = 1000;

}  // namespace

PictureCatalogReader::PictureCatalogReader(const JsonDocument& document, std::vector<ContentError>& errors)
    : document(document.value), fields(ContentDocuments::kPictures, document, errors) {}

// The catalog is filled as entries pass, so after a fault `out` still holds the good ones; whether
// the load succeeded shows only in the errors.
void PictureCatalogReader::Read(engine::PictureCatalog& out) {
    if (!fields.IsObject(document, "")) return;
    engine::PictureCatalog::Picture plain;
    if (const Json* entry = fields.Object(document, "", "plain");
        entry && ReadPicture(*entry, "/plain", plain))
        out.SetPlain(plain);
    const Json* pictures = fields.Object(document, "", "pictures");
    if (!pictures) return;
    // An oversized list is refused whole, before any entry is read: 1000 pictures pass, 1001 do
    // not.
    if (pictures->size() > kMaxPictures) {
        fields.Report("/pictures", fmt::format("picture count must be 0..{}", kMaxPictures));
        return;
    }
    for (const auto& [id, entry] : pictures->items()) {
        const std::string pointer = JsonFields::Child("/pictures", id);
        engine::PictureCatalog::Picture picture;
        if (id.empty()) {
            fields.Report(pointer,
                          "a picture id must not be empty (an image without one draws as \"plain\")");
        } else if (ReadPicture(entry, pointer, picture)) {
            out.Add(id, picture);
        }
    }
}

// Keys other than the three below are passed over, and a key left out keeps Picture's own default.
bool PictureCatalogReader::ReadPicture(const Json& entry, const std::string& pointer,
                                       engine::PictureCatalog::Picture& out) {
    if (!fields.IsObject(entry, pointer)) return false;
    // Comparing counts also catches faults found by ReadTint and ReadGlyph, whose return values
    // are not used here.
    const int before = fields.ReportCount();
    for (const auto& [key, value] : entry.items()) {
        const std::string at = JsonFields::Child(pointer, key);
        if (key == "tint") {
            ReadTint(value, at, out.tint);
        } else if (key == "glyph") {
            ReadGlyph(value, at, out.glyph);
        } else if (key == "roundness") {
            if (!value.is_number() || value.get<float>() < 0.0f || value.get<float>() > kPill) {
                fields.Report(at, "roundness must be a number from 0 to 0.5 (a share of the shorter side)");
            } else {
                out.roundness = value.get<float>();
            }
        }
    }
    return fields.ReportCount() == before;
}

bool PictureCatalogReader::ReadTint(const Json& value, const std::string& pointer, glm::vec4& out) {
    bool valid = value.is_array() && value.size() == 4;
    // Testing `valid` first ends the loop at the first bad element and keeps a value of the wrong
    // shape from being indexed.
    for (std::size_t i = 0; valid && i < 4; ++i)
        valid = value[i].is_number() && value[i].get<float>() >= 0.0f && value[i].get<float>() <= 1.0f;
    if (!valid) {
        fields.Report(pointer, "a tint is [red, green, blue, alpha], each from 0 to 1");
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) out[static_cast<int>(i)] = value[i].get<float>();
    return true;
}

bool PictureCatalogReader::ReadGlyph(const Json& value, const std::string& pointer, std::uint32_t& out) {
    std::uint32_t codepoint = 0;
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), codepoint, 16);
    // The whole text must be hex digits: "F178" gives 61816, while "0xF178" stops at the x and is
    // refused. A value that is not a string arrives here as empty text.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || codepoint < kFirstGlyph ||
        codepoint > kLastGlyph) {
        fields.Report(pointer, "a glyph is the icon font codepoint in hexadecimal, e.g. \"F178\"");
        return false;
    }
    out = codepoint;
    return true;
}
