#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A value from outside (a command line, a save) can be of any length: a message shows its start, cut
// at a character boundary and marked with "..." where it was cut.
inline std::string ShortenedText(std::string_view text) {
    constexpr std::size_t kMaxShown = 80;
    if (text.size() <= kMaxShown) return std::string(text);
    std::size_t end = kMaxShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

// The same, in single quotes.
inline std::string QuotedStart(std::string_view text) {
    return "'" + ShortenedText(text) + "'";
}

}  // namespace engine
