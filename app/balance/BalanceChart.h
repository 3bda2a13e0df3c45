#pragma once

#include <string>

#include "app/balance/BalanceReport.h"

namespace app {

// The win rate per level as an SVG chart: the design's target bands shaded behind, each level's rate
// with its 95 % interval, and the levels whose rate leaves its band drawn in red.
class BalanceChart {
public:
    static std::string Svg(const BalanceReport& report);
};

}  // namespace app
