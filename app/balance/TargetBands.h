#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A win rate the design aims at for one bot over a stretch of levels.
struct TargetBand {
    // How the rate is read against the band.
    enum class Measure {
        EachLevel,  // every level of the stretch on its own
        Average,    // the stretch's runs together
    };

    std::string_view bot;     // "greedy" or "random"
    std::string_view player;  // whom the bot stands for, as the table and chart name it
    int firstLevel;
    int lastLevel;
    double low;  // fractions
    double high;
    Measure measure;
    bool campaignOnly;  // measured as a player plays, levels in order on one save

    bool Holds(int level) const { return level >= firstLevel && level <= lastLevel; }
    // "70-85 % each level", "at most 60 % on average", "at least 90 % each level".
    std::string Text() const;
};

class TargetBands {
public:
    // The bands a run of `bot` is read against: a campaign's, or a fresh save's.
    static std::vector<TargetBand> Of(std::string_view bot, bool campaign);
    // The band that reads level `level` on its own, if one does.
    static std::optional<TargetBand> ForLevel(std::string_view bot, bool campaign, int level);
    static std::span<const TargetBand> All();
};

}  // namespace app
