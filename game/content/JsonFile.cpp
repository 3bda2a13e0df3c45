/*
 * Turns a file or a string into a parsed document, and a document back into indented text. Read
 * turns away a folder, a file that will not open and one over the size limit, then passes the text
 * to Parse, which runs a JsonReader over it. Each of these failures adds one entry to the caller's
 * error list and returns an empty optional.
 */
#include "game/content/JsonFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>

#include "game/content/JsonReader.h"

namespace {

// A device or an endless file named by mistake (/dev/zero) is refused instead of read until memory
// runs out; the shipped files are a thousandth of this.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// The whole of `in` into `text`; false, with the rest unread, once it holds more than `limit` bytes.
bool ReadAtMost(std::istream& in, std::size_t limit, std::string& text) {
    char block[1 << 16];
    // The last block is usually short: read() then fails, but gcount() still holds the bytes it
    // got, so they are appended before the next read ends the loop. The limit is tested after each
    // block, so `text` can run past it by up to 64 KiB before the refusal.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) return false;
    }
    return true;
}

bool IsPlain(const Json& value) {
    return !value.is_structured();
}

void WritePretty(const Json& value, int indent, std::string& out) {
    if (IsPlain(value) || value.empty()) {
        out += value.dump();
        return;
    }
    const bool isObject = value.is_object();
    // An empty container is not plain, so it spreads its parent out: {"a": [1, 2], "b": {}} puts a
    // and b on lines of their own, with [1, 2] and {} kept whole.
    const bool oneLine = std::all_of(value.begin(), value.end(), IsPlain);
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        if (oneLine) {
            if (it != value.begin()) out += ' ';
        } else {
            out += '\n' + pad;
        }
        if (isObject) out += Json(it.key()).dump() + ": ";
        WritePretty(*it, indent + 2, out);
    }
    if (!oneLine) out += '\n' + std::string(static_cast<std::size_t>(indent), ' ');
    out += isObject ? '}' : ']';
}

}  // namespace

std::optional<JsonDocument> JsonFile::Parse(const std::string& text, const std::string& label,
                                            std::vector<ContentError>& errors) {
    JsonReader reader(text);
    if (reader.Read()) return std::move(reader.Document());
    const JsonReader::Failure& fault = reader.Fault();
    errors.push_back({label,
                      "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column),
                      fault.reason});
    return std::nullopt;
}

std::optional<JsonDocument> JsonFile::Read(const std::string& path, const std::string& label,
                                           std::vector<ContentError>& errors) {
    std::error_code error;
    // Some platforms open a folder as a stream and fail only on the read, which would pass for an
    // empty file. This overload does not throw; a path that does not exist gives false and is
    // reported below as one that cannot be opened.
    if (std::filesystem::is_directory(path, error)) {
        errors.push_back({label, "", path + " is a folder, not a file"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({label, "", "cannot open " + path});
        return std::nullopt;
    }
    std::string text;
    if (!ReadAtMost(in, kMaxFileBytes, text)) {
        errors.push_back({label, "",
                          path + " is larger than " + std::to_string(kMaxFileBytes >> 20) +
                              " MiB, far more than any content or records file"});
        return std::nullopt;
    }
    return Parse(text, label, errors);
}

std::string JsonFile::Pretty(const Json& document) {
    std::string out;
    WritePretty(document, 0, out);
    return out;
}
