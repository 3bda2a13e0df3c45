/*
 * Reads typed values out of a JSON document and turns every mismatch into an error that carries
 * the file and a JSON pointer. A Read call finds the member by key, and a Value overload then
 * checks its type and range; vectors and lists repeat the Value step for each element. Failures
 * return false and leave the caller's output as it was, so a caller can read several fields in a
 * row and collect all their errors. The document and the error list are held by reference and must
 * outlive this object.
 */
#include "game/content/JsonFields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

JsonFields::JsonFields(std::string file, const JsonDocument& document, std::vector<ContentError>& errors)
    : file(std::move(file)), document(document), errors(errors) {}

// The document's root has an empty pointer, which is shown as "/" so that the message still names
// a place.
void JsonFields::Report(const std::string& pointer, std::string message) {
    errors.push_back({file, pointer.empty() ? "/" : pointer, std::move(message)});
    ++reports;
}

std::string JsonFields::Child(const std::string& pointer, const std::string& key) {
    return pointer + "/" + key;
}

std::string JsonFields::Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// On a value that isn't an object, find returns end, so it is reported as a missing key. The
// returned pointer refers into the document and isn't a copy.
const Json* JsonFields::Member(const Json& object, const std::string& pointer, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        Report(pointer, std::string("missing \"") + key + "\"");
        return nullptr;
    }
    return &*it;
}

const Json* JsonFields::Array(const Json& object, const std::string& pointer, const char* key) {
    const Json* member = Member(object, pointer, key);
    if (member && !member->is_array()) {
        Report(Child(pointer, key),
               "expected an array, found " + document.Quote(Child(pointer, key), *member));
        return nullptr;
    }
    return member;
}

const Json* JsonFields::Object(const Json& object, const std::string& pointer, const char* key) {
    const Json* member = Member(object, pointer, key);
    if (member && !IsObject(*member, Child(pointer, key))) return nullptr;
    return member;
}

bool JsonFields::IsObject(const Json& value, const std::string& pointer) {
    if (value.is_object()) return true;
    Report(pointer, "expected an object");
    return false;
}

// The comparison is made in 64 bits before narrowing, so 3000000000 is refused instead of wrapping
// to a negative number. Unsigned values are compared as unsigned, because a very large one would
// turn negative as int64. A number written as 1.0 is stored as a float and is refused too.
bool JsonFields::Value(const Json& value, const std::string& pointer, int& out) {
    if (value.is_number_integer()) {
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (fits) {
            out = value.get<int>();
            return true;
        }
    }
    Report(pointer, "expected a 32-bit integer, found " + document.Quote(pointer, value));
    return false;
}

// Integers are accepted here as well. The size is tested as a double, before the conversion: 1e39
// is a valid double but exceeds the largest float, about 3.4e38, and is reported.
bool JsonFields::Value(const Json& value, const std::string& pointer, float& out) {
    if (value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
        out = value.get<float>();
        return true;
    }
    Report(pointer, value.is_number() ? document.Quote(pointer, value) + " does not fit a 32-bit float"
                                      : "expected a number, found " + document.Quote(pointer, value));
    return false;
}

bool JsonFields::Value(const Json& value, const std::string& pointer, std::string& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
        return true;
    }
    Report(pointer, "expected a string, found " + document.Quote(pointer, value));
    return false;
}

bool JsonFields::Value(const Json& value, const std::string& pointer, glm::vec3& out) {
    return ReadVector(value, pointer, out);
}

bool JsonFields::Value(const Json& value, const std::string& pointer, glm::vec2& out) {
    return ReadVector(value, pointer, out);
}

bool JsonFields::Value(const Json& value, const std::string& pointer, glm::ivec2& out) {
    return ReadVector(value, pointer, out);
}

// The array must have exactly as many elements as the vector type. Elements go through the Value
// overload for the component type, so an ivec2 refuses 1.5 while a vec2 takes it.
template <class Vector>
bool JsonFields::ReadVector(const Json& value, const std::string& pointer, Vector& out) {
    constexpr auto size = static_cast<std::size_t>(Vector::length());
    if (!value.is_array() || value.size() != size) {
        Report(pointer, "expected an array of " + std::to_string(size) + " numbers, found " +
                            document.Quote(pointer, value));
        return false;
    }
    Vector read = out;
    bool ok = true;
    for (std::size_t i = 0; i < size; ++i) {
        // Value stands before && ok so that it still runs after a failure and each bad element
        // gets its own error.
        ok = Value(value[i], Child(pointer, i), read[static_cast<typename Vector::length_type>(i)]) && ok;
    }
    if (ok) out = read;
    return ok;
}

template <class T>
bool JsonFields::ReadMember(const Json& object, const std::string& pointer, const char* key, T& out) {
    const Json* member = Member(object, pointer, key);
    return member && Value(*member, Child(pointer, key), out);
}

// Fills a temporary list and moves it to the output only if every element was read, so a list with
// one bad entry never arrives half filled. An empty array is valid and clears the output.
template <class T>
bool JsonFields::ReadList(const Json& object, const std::string& pointer, const char* key,
                          std::vector<T>& out) {
    const Json* list = Array(object, pointer, key);
    if (!list) return false;
    const std::string at = Child(pointer, key);
    std::vector<T> read(list->size());
    bool ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) ok = Value((*list)[i], Child(at, i), read[i]) && ok;
    if (ok) out = std::move(read);
    return ok;
}

// The overloads from here on only choose between ReadMember for single values and ReadList for
// arrays; the type of the output then selects the matching Value.
bool JsonFields::Read(const Json& object, const std::string& pointer, const char* key, int& out) {
    return ReadMember(object, pointer, key, out);
}

bool JsonFields::Read(const Json& object, const std::string& pointer, const char* key, float& out) {
    return ReadMember(object, pointer, key, out);
}

bool JsonFields::Read(const Json& object, const std::string& pointer, const char* key, std::string& out) {
    return ReadMember(object, pointer, key, out);
}

bool JsonFields::Read(const Json& object, const std::string& pointer, const char* key, glm::vec3& out) {
    return ReadMember(object, pointer, key, out);
}

bool JsonFields::Read(const Json& object, const std::string& pointer, const char* key,
                      std::vector<int>& out) {
    return ReadList(object, pointer, key, out);
}

bool JsonFields::Read(const Json& object, const std::string& pointer, const char* key,
                      std::vector<std::string>& out) {
    return ReadList(object, pointer, key, out);
}

bool JsonFields::Read(const Json& object, const std::string& pointer, const char* key,
                      std::vector<glm::ivec2>& out) {
    return ReadList(object, pointer, key, out);
}

bool JsonFields::Read(const Json& object, const std::string& pointer, const char* key,
                      std::vector<glm::vec2>& out) {
    return ReadList(object, pointer, key, out);
}
