#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonDocument.h"

// Typed reads of the members of one content file. A missing or mistyped value is reported with
// its JSON pointer and leaves the target as it was, so one pass finds every structural fault.
// Messages quote values through `document`, which must outlive the reader.
class JsonFields {
public:
    JsonFields(std::string file, const JsonDocument& document, std::vector<ContentError>& errors);

    const std::string& File() const { return file; }
    void Report(const std::string& pointer, std::string message);
    // Problems reported through this reader so far.
    int ReportCount() const { return reports; }
    // `value` (found at `pointer`) as a message quotes it: a number as it was written, cut short.
    std::string Quote(const std::string& pointer, const Json& value) const {
        return document.Quote(pointer, value);
    }

    // The member `key` of `object`, reported when it is missing or of the wrong kind.
    const Json* Array(const Json& object, const std::string& pointer, const char* key);
    const Json* Object(const Json& object, const std::string& pointer, const char* key);
    // `value` itself at `pointer`, reported unless it is an object.
    bool IsObject(const Json& value, const std::string& pointer);

    bool Read(const Json& object, const std::string& pointer, const char* key, int& out);
    bool Read(const Json& object, const std::string& pointer, const char* key, float& out);
    bool Read(const Json& object, const std::string& pointer, const char* key, std::string& out);
    bool Read(const Json& object, const std::string& pointer, const char* key, glm::vec3& out);
    bool Read(const Json& object, const std::string& pointer, const char* key, std::vector<int>& out);
    bool Read(const Json& object, const std::string& pointer, const char* key, std::vector<std::string>& out);
    // Lists of 2D points, [[x, y], ...]: cells of a piece, corners of an outline.
    bool Read(const Json& object, const std::string& pointer, const char* key, std::vector<glm::ivec2>& out);
    bool Read(const Json& object, const std::string& pointer, const char* key, std::vector<glm::vec2>& out);

    static std::string Child(const std::string& pointer, const std::string& key);
    static std::string Child(const std::string& pointer, std::size_t index);

private:
    const Json* Member(const Json& object, const std::string& pointer, const char* key);
    bool Value(const Json& value, const std::string& pointer, int& out);
    bool Value(const Json& value, const std::string& pointer, float& out);
    bool Value(const Json& value, const std::string& pointer, std::string& out);
    bool Value(const Json& value, const std::string& pointer, glm::vec3& out);
    bool Value(const Json& value, const std::string& pointer, glm::vec2& out);
    bool Value(const Json& value, const std::string& pointer, glm::ivec2& out);
    // Defined and used only in the .cpp.
    template <class T>
    bool ReadMember(const Json& object, const std::string& pointer, const char* key, T& out);
    template <class T>
    bool ReadList(const Json& object, const std::string& pointer, const char* key, std::vector<T>& out);
    template <class Vector>
    bool ReadVector(const Json& value, const std::string& pointer, Vector& out);

    std::string file;
    const JsonDocument& document;
    std::vector<ContentError>& errors;
    int reports = 0;
};
