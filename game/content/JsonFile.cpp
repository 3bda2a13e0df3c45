/*
 * Turns JSON text into documents and documents back into text on disk. Reading a file loads it
 * whole and hands it to the same parse that in-memory text uses, so syntax errors take one form,
 * with a line and column worked out from the parser's byte position. Writing lays the document out
 * recursively as one string, puts that in a temporary file and renames it over the target. Syntax
 * errors and file failures come back as an appended error or a message with an empty or false
 * result.
 */
#include "game/content/JsonFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// nlohmann's byte position is 1-based and points at the character that broke the parse.
TextPosition PositionOf(const std::string& text, std::size_t byte) {
    const std::size_t offset = std::min(byte > 0 ? byte - 1 : 0, text.size());
    TextPosition position;
    position.line += static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
    // The search starts one before the offset, so a newline that broke the parse counts as the end
    // of its own line. Offset 0 is set apart because offset - 1 would wrap round.
    const std::size_t lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    position.column = lineStart == std::string::npos ? offset + 1 : offset - lineStart;
    return position;
}

// "[json.exception.parse_error.101] parse error at line 3, column 8: syntax error ..." -> "syntax error ..."
std::string ReasonOf(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

bool IsPlain(const Json& value) {
    return !value.is_structured();
}

// The caller has already placed the cursor, so `indent` only governs the children and the closing
// bracket. Empty containers go through dump and come out as {} or [].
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
        // Dumping the key as a JSON string adds its quotes and escapes.
        if (isObject) out += Json(it.key()).dump() + ": ";
        WritePretty(*it, indent + 2, out);
    }
    if (!oneLine) out += '\n' + std::string(static_cast<std::size_t>(indent), ' ');
    out += isObject ? '}' : ']';
}

}  // namespace

std::optional<Json> JsonFile::Parse(const std::string& text, const std::string& label,
                                    std::vector<ContentError>& errors) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        const TextPosition at = PositionOf(text, e.byte);
        errors.push_back({label, "line " + std::to_string(at.line) + ", column " + std::to_string(at.column),
                          ReasonOf(e.what())});
    }
    return std::nullopt;
}

std::optional<Json> JsonFile::Read(const std::string& path, const std::string& label,
                                   std::vector<ContentError>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({label, "", "cannot open " + path});
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves `text` empty, which Parse then reports as a syntax error.
    text << in.rdbuf();
    return Parse(text.str(), label, errors);
}

bool JsonFile::Write(const std::string& path, const Json& document, std::string& failure) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Pretty(document) << '\n';
        // Closing flushes what is still buffered, so a late write error shows in the check below,
        // as does a failed open.
        out.close();
        if (!out) {
            failure = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, which leaves room to remove
    // the temporary file.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        failure = "cannot replace " + path + ": " + error.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string JsonFile::Pretty(const Json& document) {
    std::string out;
    WritePretty(document, 0, out);
    return out;
}
