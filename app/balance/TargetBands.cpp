#include "app/balance/TargetBands.h"

#include <array>

#include <fmt/core.h>

namespace app {

namespace {

using Measure = TargetBand::Measure;

// The careful player (greedy) wins the early levels almost always, the middle most of the time and
// needs upgrades to keep winning late. The careless player (random), playing as a player does, loses
// often: the gap between the two is what the game's decisions are worth.
constexpr std::array<TargetBand, 5> kBands{{
    {"greedy", "careful player", 1, 5, 0.90, 1.00, Measure::EachLevel, false},
    {"greedy", "careful player", 6, 20, 0.70, 0.85, Measure::EachLevel, false},
    {"greedy", "careful player", 21, 30, 0.50, 0.70, Measure::EachLevel, false},
    {"random", "careless player", 6, 20, 0.00, 0.60, Measure::Average, true},
    {"random", "careless player", 21, 30, 0.00, 0.35, Measure::Average, true},
}};

}  // namespace

std::string TargetBand::Text() const {
    const std::string range = low <= 0.0    ? fmt::format("at most {:.0f} %", high * 100.0)
                              : high >= 1.0 ? fmt::format("at least {:.0f} %", low * 100.0)
                                            : fmt::format("{:.0f}-{:.0f} %", low * 100.0, high * 100.0);
    return range + (measure == Measure::Average ? " on average" : " each level");
}

std::vector<TargetBand> TargetBands::Of(std::string_view bot, bool campaign) {
    std::vector<TargetBand> bands;
    for (const TargetBand& band : All())
        if (band.bot == bot && (campaign || !band.campaignOnly)) bands.push_back(band);
    return bands;
}

std::optional<TargetBand> TargetBands::ForLevel(std::string_view bot, bool campaign, int level) {
    for (const TargetBand& band : Of(bot, campaign))
        if (band.measure == Measure::EachLevel && band.Holds(level)) return band;
    return std::nullopt;
}

std::span<const TargetBand> TargetBands::All() {
    return kBands;
}

}  // namespace app
