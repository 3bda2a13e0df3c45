#include "app/AnalyticsFunnel.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// The counter of a level that an event raises; null for a name the funnel does not know.
int* Counter(AnalyticsFunnel::Level& level, const std::string& event) {
    if (event == "mission_started") return &level.starts;
    if (event == "mission_completed") return &level.completions;
    if (event == "mission_failed") return &level.failures;
    if (event == "mission_abandoned") return &level.abandons;
    return nullptr;
}

bool IsWholeNumber(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 1 &&
           value.get<long long>() <= std::numeric_limits<int>::max();
}

}  // namespace

void AnalyticsFunnel::Read(std::istream& in) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        // getline sets eof only when the last line has no end: the mark of a write cut short.
        const bool torn = in.eof();
        std::string why = Take(line);
        if (why.empty()) continue;
        if (torn) why = "cut off without an end of line (" + why + ")";
        skipped.push_back("line " + std::to_string(number) + ": " + why);
    }
}

std::string AnalyticsFunnel::Take(const std::string& line) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded()) return "not JSON";
    if (!event.is_object()) return "not a JSON object";
    const auto name = event.find("event");
    if (name == event.end() || !name->is_string()) return "no \"event\" name";
    const auto number = event.find("level");
    if (number == event.end() || !IsWholeNumber(*number)) return "no whole positive \"level\"";
    Level candidate;
    if (!Counter(candidate, name->get<std::string>()))
        return "unknown event \"" + name->get<std::string>() + "\"";

    Level& level = levels[number->get<int>()];
    ++*Counter(level, name->get<std::string>());
    if (const auto attempt = event.find("attempt"); attempt != event.end() && IsWholeNumber(*attempt))
        level.attempts = std::max(level.attempts, attempt->get<int>());
    ++events;
    return {};
}

}  // namespace app
