#pragma once

#include <span>
#include <string>

#include "app/balance/BalanceReport.h"

namespace app {

// The win rate per level as an SVG chart, one curve per report (one per bot) on shared axes: each
// level's rate with its 95 % interval over the design's target bands. A band read level by level is
// shaded and the levels outside it are ringed in red; a band read on a stretch's average is drawn as
// its bound, dashed, with the stretch's average beside it, red when it breaks the bound.
class BalanceChart {
public:
    static std::string Svg(std::span<const BalanceReport> reports);
};

}  // namespace app
