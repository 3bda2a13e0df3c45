/*
 * Builds CLI11 validators that look at an option's text and return an empty string to accept it or
 * a message to refuse it. The number checks rest on ParseAll, which wants the whole text to be one
 * number, and add their own bounds. Each validator also carries a short description of what it
 * accepts.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/log/QuotedStart.h"

namespace app {

namespace {

// from_chars skips no spaces, takes no plus sign and reports overflow as an error. Comparing
// `stop` with the end refuses leftovers: "12x" stops at the x and fails, and an empty text fails
// too.
template <class Number>
bool ParseAll(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

bool InRange(std::string_view text, std::uint64_t min, std::uint64_t max) {
    std::uint64_t value = 0;
    return ParseAll(text, value) && value >= min && value <= max;
}

}  // namespace

CLI::Validator OptionChecks::WholeNumber(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            if (InRange(text, min, max)) return {};
            return fmt::format("must be a whole number from {} to {} (is {})", min, max,
                               engine::QuotedStart(text));
        },
        fmt::format("INT in [{} - {}]", min, max));
}

CLI::Validator OptionChecks::PositiveUpTo(double max) {
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            double value = 0.0;
            // from_chars reads "nan" and "inf" too; neither is a time.
            if (ParseAll(std::string_view(text), value) && std::isfinite(value) && value > 0.0 &&
                value <= max)
                return {};
            return fmt::format("must be a number above 0 and at most {} (is {})", max,
                               engine::QuotedStart(text));
        },
        fmt::format("NUMBER in (0 - {}]", max));
}

CLI::Validator OptionChecks::Span(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            const std::string_view typed(text);
            const std::size_t dash = typed.find('-');
            // Without a dash, substr(0, npos) is the whole text and serves as both ends, so "7"
            // means 7 to 7. "3-9" splits into 3 and 9, while "3-" leaves an empty end that
            // ParseAll refuses.
            const std::string_view from = typed.substr(0, dash);
            const std::string_view to = dash == std::string_view::npos ? from : typed.substr(dash + 1);
            std::uint64_t first = 0;
            std::uint64_t last = 0;
            if (ParseAll(from, first) && ParseAll(to, last) && first >= min && first <= last && last <= max)
                return {};
            return fmt::format("must be FIRST-LAST with {} <= FIRST <= LAST <= {}, or one number (is {})",
                               min, max, engine::QuotedStart(text));
        },
        fmt::format("A-B in [{} - {}]", min, max));
}

CLI::Validator OptionChecks::NonEmpty() {
    return CLI::Validator(
        [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; }, "TEXT");
}

CLI::Validator OptionChecks::WindowSize(int min, int max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            const std::string_view typed(text);
            const std::size_t x = typed.find('x');
            // InRange compares unsigned values, so `min` must not be negative: -1 would turn into
            // a huge lower bound.
            const auto bounds = static_cast<std::uint64_t>(min);
            const auto top = static_cast<std::uint64_t>(max);
            // The split is at the first x, so in "540x960x2" the height part is "960x2" and is
            // refused.
            if (x != std::string_view::npos && InRange(typed.substr(0, x), bounds, top) &&
                InRange(typed.substr(x + 1), bounds, top))
                return {};
            return fmt::format(
                "must be WIDTHxHEIGHT with each side from {} to {} pixels, for example 540x960 (is {})", min,
                max, engine::QuotedStart(text));
        },
        fmt::format("each side in [{} - {}]", min, max));
}

}  // namespace app
