#pragma once

#include <optional>
#include <span>

namespace app {

// The win rates the greedy bot should reach, level by level, as the content's design aims.
struct TargetBand {
    int firstLevel;
    int lastLevel;
    double low;  // fractions
    double high;
};

class TargetBands {
public:
    // The band of a level number, if the design sets one.
    static std::optional<TargetBand> For(int level);
    static std::span<const TargetBand> All();
};

}  // namespace app
