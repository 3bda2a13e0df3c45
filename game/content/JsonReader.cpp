#include "game/content/JsonReader.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Hands the parser the text one character at a time and counts how many it has taken, so that
// faults found between tokens (where nlohmann gives no position) can name a line.
class CountingCursor {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingCursor(const char* at, std::size_t* taken) : at(at), taken(taken) {}
    reference operator*() const { return *at; }
    CountingCursor& operator++() {
        ++at;
        ++*taken;
        return *this;
    }
    CountingCursor operator++(int) {
        CountingCursor before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingCursor& other) const { return at == other.at; }
    bool operator!=(const CountingCursor& other) const { return at != other.at; }

private:
    const char* at;
    std::size_t* taken;
};

// "[json.exception.parse_error.101] parse error at line 3, column 8: syntax error ...; last read: '...'"
// -> "syntax error ...; last read: '...'", with the text last read shortened.
std::string ReasonOf(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    const std::string lastRead = "; last read: '";
    const std::size_t read = reason.find(lastRead);
    if (read == std::string::npos || !reason.ends_with('\'')) return reason;
    const std::size_t start = read + lastRead.size();
    return reason.substr(0, start) +
           JsonDocument::Shortened(reason.substr(start, reason.size() - start - 1)) + "'";
}

// A key as a JSON pointer writes it.
std::string Escaped(const std::string& key) {
    std::string escaped;
    for (const char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

constexpr int kNumberOverflow = 406;

}  // namespace

bool JsonReader::Read() {
    // The parser takes a NUL for the end of the text and would read no further.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
        return Fail(nul + 1, "a NUL byte, which JSON text never holds");
    const char* begin = text.data();
    return Json::sax_parse(CountingCursor(begin, &read), CountingCursor(begin + text.size(), &read), this);
}

bool JsonReader::Fail(std::size_t position, std::string reason) {
    // The position is 1-based and names the character where the fault shows.
    const std::size_t offset = std::min(position > 0 ? position - 1 : 0, text.size());
    const auto lineStart = text.begin() + static_cast<std::ptrdiff_t>(offset);
    fault.line = 1 + static_cast<std::size_t>(std::count(text.begin(), lineStart, '\n'));
    const std::size_t lastBreak = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    fault.column = lastBreak == std::string::npos ? offset + 1 : offset - lastBreak;
    fault.reason = std::move(reason);
    return false;
}

std::string JsonReader::PointerOfNext() const {
    if (frames.empty()) return "";
    const Frame& top = frames.back();
    if (top.container->is_array()) return top.pointer + "/" + std::to_string(top.container->size());
    return top.pointer + "/" + Escaped(top.key);
}

Json& JsonReader::Place(Json value) {
    if (frames.empty()) {
        document.value = std::move(value);
        return document.value;
    }
    Json& container = *frames.back().container;
    if (container.is_array()) {
        auto& array = container.get_ref<Json::array_t&>();
        array.push_back(std::move(value));
        return array.back();
    }
    // Appended directly: the key is known to be new, and the map's own insert searches every key.
    auto& object = container.get_ref<Json::object_t&>();
    object.emplace_back(frames.back().key, std::move(value));
    return object.back().second;
}

bool JsonReader::Open(Json container) {
    // The bracket just read is the one too many.
    if (frames.size() >= kMaxDepth) {
        return Fail(read, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    std::string pointer = PointerOfNext();
    frames.push_back({&Place(std::move(container)), std::move(pointer), {}, {}});
    return true;
}

bool JsonReader::Close() {
    frames.pop_back();
    return true;
}

bool JsonReader::null() {
    Place(nullptr);
    return true;
}

bool JsonReader::boolean(bool value) {
    Place(value);
    return true;
}

bool JsonReader::number_integer(Json::number_integer_t value) {
    Place(value);
    return true;
}

bool JsonReader::number_unsigned(Json::number_unsigned_t value) {
    Place(value);
    return true;
}

bool JsonReader::number_float(Json::number_float_t value, const Json::string_t& written) {
    document.KeepText(PointerOfNext(), value, written);
    Place(value);
    return true;
}

bool JsonReader::string(Json::string_t& value) {
    Place(std::move(value));
    return true;
}

bool JsonReader::binary(Json::binary_t& value) {
    Place(Json::binary(std::move(value)));
    return true;
}

bool JsonReader::start_object(std::size_t /*elements*/) {
    return Open(Json::object());
}

bool JsonReader::key(Json::string_t& name) {
    Frame& top = frames.back();
    if (!top.keys.insert(name).second) {
        return Fail(read, "the key " + JsonDocument::Shortened(Json(name).dump()) + " is given twice in " +
                              JsonDocument::Shortened(top.pointer.empty() ? "/" : top.pointer));
    }
    top.key = std::move(name);
    return true;
}

bool JsonReader::end_object() {
    return Close();
}

bool JsonReader::start_array(std::size_t /*elements*/) {
    return Open(Json::array());
}

bool JsonReader::end_array() {
    return Close();
}

bool JsonReader::parse_error(std::size_t position, const std::string& token, const Json::exception& error) {
    if (error.id == kNumberOverflow) {
        // Named where it starts; the parser stands on its last character.
        const std::size_t start = position + 1 > token.size() ? position + 1 - token.size() : position;
        return Fail(start, "the number " + JsonDocument::Shortened(token) + " is out of range");
    }
    return Fail(position, ReasonOf(error.what()));
}
