#include "app/balance/TargetBands.h"

#include <array>

namespace app {

namespace {

// Early levels teach and are almost always won; the middle is won most of the time; late levels
// need upgrades to keep winning.
constexpr std::array<TargetBand, 3> kBands{{
    {1, 5, 0.90, 1.00},
    {6, 20, 0.70, 0.85},
    {21, 30, 0.50, 0.70},
}};

}  // namespace

std::optional<TargetBand> TargetBands::For(int level) {
    for (const TargetBand& band : All())
        if (level >= band.firstLevel && level <= band.lastLevel) return band;
    return std::nullopt;
}

std::span<const TargetBand> TargetBands::All() {
    return kBands;
}

}  // namespace app
