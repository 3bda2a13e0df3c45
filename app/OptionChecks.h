#pragma once

#include <cstdint>

#include <CLI/CLI.hpp>

namespace app {

// Checks of the command line's values as typed, before CLI11 converts them: a sign, a fraction or a
// number that would wrap or saturate is refused with the range it must lie in.
class OptionChecks {
public:
    // A decimal whole number within [min, max].
    static CLI::Validator WholeNumber(std::uint64_t min, std::uint64_t max);
    // A finite number above 0 and at most `max`.
    static CLI::Validator PositiveUpTo(double max);
    // A range of whole numbers "A-B" with min <= A <= B <= max, or one number "A".
    static CLI::Validator Span(std::uint64_t min, std::uint64_t max);
    // Any text but none: an empty file or folder name, given by mistake, is not taken as no name.
    static CLI::Validator NonEmpty();
    // WIDTHxHEIGHT with each side within [min, max] pixels.
    static CLI::Validator WindowSize(int min, int max);
};

}  // namespace app
