#pragma once

#include <map>
#include <string>

#include "game/content/Json.h"

// A JSON file as read: its value, and the text of every number that is not a plain integer, so that
// a message quotes such a number as the author wrote it (1e7, 0.50) rather than as a double prints.
class JsonDocument {
public:
    // Messages quote at most this much of a value.
    static constexpr std::size_t kQuoteLength = 80;

    // `text` itself, or its first characters and "..." when it is longer than kQuoteLength.
    static std::string Shortened(std::string text);
    // A name or label from the file as a message quotes it: in double quotes, shortened.
    static std::string QuoteText(const std::string& text);

    Json value;

    void KeepText(std::string pointer, double number, std::string text);
    // `found`, the value at `pointer`, as written in the file when it was read from there unchanged,
    // otherwise as JSON; cut to kQuoteLength characters.
    std::string Quote(const std::string& pointer, const Json& found) const;

private:
    struct Written {
        double number;
        std::string text;
    };
    std::map<std::string, Written> texts;
};
