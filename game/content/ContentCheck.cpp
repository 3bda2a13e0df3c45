/*
 * Adds errors to a list owned by the caller, which must outlive this object, and builds the name
 * and range rules on that one reporting call.
 */
#include "game/content/ContentCheck.h"

#include <fmt/format.h>

#include <map>
#include <utility>

#include "game/content/JsonDocument.h"
#include "game/content/JsonFields.h"

void ContentCheck::Report(const std::string& file, const std::string& pointer, std::string message) {
    errors.push_back({file, pointer, std::move(message)});
}

void ContentCheck::UniqueNames(const std::string& file, const std::string& pointer,
                               const std::vector<std::string>& names, const char* key) {
    // Keeps the index of the first use, so a third use is also reported against the first. Names
    // a, b, a at /boards give an error at /boards/2/name that refers to /boards/0.
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string at = JsonFields::Child(JsonFields::Child(pointer, i), key);
        // Empty names stay out of the map, so two of them are not reported as duplicates as well.
        if (names[i].empty()) {
            Report(file, at, "the name is empty");
        } else if (const auto [it, added] = first.emplace(names[i], i); !added) {
            Report(file, at,
                   fmt::format("{} is already the name of {}/{}", JsonDocument::QuoteText(names[i]), pointer,
                               it->second));
        }
    }
}

void ContentCheck::InRange(const std::string& file, const std::string& pointer, int value, int low, int high,
                           const char* what) {
    if (value < low || value > high)
        Report(file, pointer, fmt::format("{} {} is outside {}..{}", what, value, low, high));
}
