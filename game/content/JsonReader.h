#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "game/content/JsonDocument.h"

// Reads JSON text into a JsonDocument under the rules every file the game reads keeps: containers
// nest at most kMaxDepth deep (the code that walks a document recurses), no object gives a key
// twice, and every number fits a double. The public members below the first ones are the parser's
// events; only nlohmann calls them.
class JsonReader {
public:
    static constexpr std::size_t kMaxDepth = 64;

    struct Failure {
        std::size_t line = 0;
        std::size_t column = 0;
        std::string reason;
    };

    explicit JsonReader(const std::string& text) : text(text) {}
    // Reads the whole text; false at the first fault, which Fault() then describes.
    bool Read();
    JsonDocument& Document() { return document; }
    const Failure& Fault() const { return fault; }

    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const Json::string_t& written);
    bool string(Json::string_t& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(Json::string_t& name);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error);

private:
    struct Frame {
        Json* container;
        std::string pointer;
        std::set<std::string> keys;  // of an object, so far
        std::string key;             // of an object's value to come
    };

    // Puts `value` where the parser is (in the open container, or as the document) and returns it.
    Json& Place(Json value);
    std::string PointerOfNext() const;
    bool Open(Json container);
    bool Close();
    // Stops the read with `reason` at character `position` (1-based) of the text.
    bool Fail(std::size_t position, std::string reason);

    const std::string& text;
    std::size_t read = 0;  // characters handed to the parser so far
    JsonDocument document;
    std::vector<Frame> frames;
    Failure fault;
};
