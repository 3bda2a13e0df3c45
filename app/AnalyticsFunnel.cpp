/*
 * Tallies newline-separated JSON events into per-level counts without holding the whole input.
 * Read cuts chunks into lines and passes each to Finish, which sets aside overlong and blank ones
 * and gives the rest to Take. Take checks a line fully before it changes a tally, and the reason
 * for a refusal goes on to Skip. The tallies stay in the object, so a second Read adds to them,
 * while its line numbers start again at 1.
 */
#include "app/AnalyticsFunnel.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

namespace {

constexpr std::size_t kChunkBytes = 64u << 10;

// The counter of a level that an event raises; null for a name the funnel does not know.
int* Counter(AnalyticsFunnel::Level& level, const std::string& event) {
    if (event == "mission_started") return &level.starts;
    if (event == "mission_completed") return &level.completions;
    if (event == "mission_failed") return &level.failures;
    if (event == "mission_abandoned") return &level.abandons;
    return nullptr;
}

// Accepts 1 to 2147483647 written as an integer, so 3.0 is refused. A value above the long long
// range, such as 18446744073709551615, turns negative in the conversion and fails the lower bound.
bool IsWholeNumber(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 1 &&
           value.get<long long>() <= std::numeric_limits<int>::max();
}

// Parses one line, refusing an object that names a key twice: which of the two the game meant
// cannot be told.
nlohmann::json ParseStrictly(const std::string& line, bool& repeatedKey) {
    // One set of keys per object still open, innermost last: {"a":1,"b":{"a":2}} passes,
    // {"a":1,"a":2} does not.
    std::vector<std::set<std::string>> open;
    const auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::object_start) open.emplace_back();
        if (event == nlohmann::json::parse_event_t::object_end && !open.empty()) open.pop_back();
        if (event == nlohmann::json::parse_event_t::key && !open.empty() &&
            !open.back().insert(parsed.get<std::string>()).second)
            repeatedKey = true;
        return true;
    };
    return nlohmann::json::parse(line, watch, false);
}

}  // namespace

void AnalyticsFunnel::Read(std::istream& in) {
    std::vector<char> chunk(kChunkBytes);
    std::string line;
    bool overlong = false;
    long long number = 1;
    // A short last read sets the fail state, so gcount decides whether there are still bytes to
    // handle.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        std::string_view data(chunk.data(), static_cast<std::size_t>(in.gcount()));
        while (!data.empty()) {
            const std::size_t end = data.find('\n');
            const std::string_view piece = data.substr(0, end);
            // A line of exactly 1048576 bytes is kept; one byte more drops it. The swap gives the
            // buffer back, which clear() need not do.
            if (!overlong && line.size() + piece.size() > kMaxLineBytes) {
                overlong = true;
                std::string().swap(line);
            }
            if (!overlong) line.append(piece);
            if (end == std::string_view::npos) break;
            Finish(line, overlong, false, number++);
            line.clear();
            overlong = false;
            data.remove_prefix(end + 1);
        }
    }
    // What follows the last end of line is a write cut short.
    if (!line.empty() || overlong) Finish(line, overlong, true, number);
}

void AnalyticsFunnel::Finish(const std::string& line, bool overlong, bool torn, long long number) {
    // Tested before emptiness, because Read has already emptied an overlong line.
    if (overlong) return Skip(number, "longer than 1 MiB");
    if (line.empty()) return;
    std::string why = Take(line);
    if (why.empty()) return;
    if (torn) why = "cut off without an end of line (" + why + ")";
    Skip(number, why);
}

void AnalyticsFunnel::Skip(long long number, const std::string& why) {
    if (skipped.size() < kDescribedSkips) skipped.push_back("line " + std::to_string(number) + ": " + why);
    ++skippedCount;
}

std::string AnalyticsFunnel::Take(const std::string& line) {
    bool repeatedKey = false;
    const nlohmann::json event = ParseStrictly(line, repeatedKey);
    if (event.is_discarded()) return "not JSON";
    if (repeatedKey) return "a key given twice";
    if (!event.is_object()) return "not a JSON object";
    const auto name = event.find("event");
    if (name == event.end() || !name->is_string()) return "no \"event\" name";
    const auto number = event.find("level");
    if (number == event.end() || !IsWholeNumber(*number)) return "no whole positive \"level\"";
    // A scratch level to test the name on: levels[] would create an entry for a line that may yet
    // be refused.
    Level candidate;
    if (!Counter(candidate, name->get<std::string>()))
        return "unknown event \"" + name->get<std::string>() + "\"";
    const auto attempt = event.find("attempt");
    if (attempt != event.end() && !IsWholeNumber(*attempt)) return "an \"attempt\" outside 1 to 2147483647";

    Level& level = levels[number->get<int>()];
    ++*Counter(level, name->get<std::string>());
    if (attempt != event.end()) level.attempts = std::max(level.attempts, attempt->get<int>());
    ++events;
    return {};
}

}  // namespace app
