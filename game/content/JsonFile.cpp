#include "game/content/JsonFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/content/JsonReader.h"

namespace {

bool IsPlain(const Json& value) {
    return !value.is_structured();
}

void WritePretty(const Json& value, int indent, std::string& out) {
    if (IsPlain(value) || value.empty()) {
        out += value.dump();
        return;
    }
    const bool isObject = value.is_object();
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
    if (std::filesystem::is_directory(path, error)) {
        errors.push_back({label, "", path + " is a folder, not a file"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({label, "", "cannot open " + path});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), label, errors);
}

std::string JsonFile::Pretty(const Json& document) {
    std::string out;
    WritePretty(document, 0, out);
    return out;
}
