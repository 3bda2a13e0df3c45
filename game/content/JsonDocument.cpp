/*
 * Turns JSON values into short quotes for error messages, preferring a number's original spelling
 * and replacing invalid UTF-8 instead of throwing.
 */
#include "game/content/JsonDocument.h"

#include <utility>

std::string JsonDocument::Shortened(std::string text) {
    if (text.size() <= JsonDocument::kQuoteLength) return text;
    const std::string ellipsis = "...";
    // With a limit of 80, the cut starts at byte 77 and moves back while the first dropped byte
    // continues a character.
    std::size_t end = JsonDocument::kQuoteLength - ellipsis.size();
    // Not inside a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + ellipsis;
}

std::string JsonDocument::QuoteText(const std::string& text) {
    return Shortened(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace));
}

void JsonDocument::KeepText(std::string pointer, double number, std::string text) {
    texts.insert_or_assign(std::move(pointer), Written{number, std::move(text)});
}

std::string JsonDocument::Quote(const std::string& pointer, const Json& found) const {
    if (found.is_number_float()) {
        const auto it = texts.find(pointer);
        // The kept text is used only while the value still equals the number it was written for.
        if (it != texts.end() && it->second.number == found.get<double>()) return Shortened(it->second.text);
    }
    return Shortened(found.dump(-1, ' ', false, Json::error_handler_t::replace));
}
