/*
 * Draws balance reports as one SVG string, with levels across and win rates upwards. Svg finds the
 * range of levels the reports cover and builds an Axes from it, which the helpers for bands, grid
 * and curves use to turn levels and rates into pixels. Each helper returns a piece of markup, and
 * Svg appends the pieces in painting order. The rates, intervals and bands come from the reports;
 * only their placing and colouring is decided here.
 */
#include "app/balance/BalanceChart.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "app/balance/TargetBands.h"

namespace app {

namespace {

// The margins below leave a plot of 872 by 336 pixels: 960 - 64 - 24 across and 480 - 88 - 56
// down.
constexpr double kWidth = 960.0;
constexpr double kHeight = 480.0;
constexpr double kLeft = 64.0;
constexpr double kRight = 24.0;
constexpr double kTop = 88.0;  // room for the title and the legend under it
constexpr double kBottom = 56.0;

const char* const kOffBand = "#c62828";

struct BotLook {
    const char* bot;
    const char* colour;
};

// Each bot keeps its colour whichever curves a chart shows.
constexpr std::array<BotLook, 2> kLooks{{{"greedy", "#1f5fa8"}, {"random", "#e65100"}}};

// A bot missing from kLooks gets the fallback colour, so two such bots on one chart look alike.
const char* Colour(const std::string& bot) {
    for (const BotLook& look : kLooks)
        if (bot == look.bot) return look.colour;
    return "#546e7a";
}

// Level numbers and rates to pixels.
class Axes {
public:
    // At least one slot, so that Step never divides by zero.
    Axes(int first, int last) : first(first), count(std::max(1, last - first + 1)) {}

    // Each level has a slot of Step() pixels and sits in its middle. With levels 1 to 10 a step is
    // 87.2, so level 1 is at 107.6, and the half level 0.5 falls on the plot's left edge at 64.
    double X(double level) const { return kLeft + (level - first + 0.5) * Step(); }
    // SVG's y grows downwards, so the rate is turned over: 1.0 lies at 88, 0.5 at 256 and 0.0 at
    // 424.
    double Y(double rate) const { return kTop + (1.0 - rate) * (kHeight - kTop - kBottom); }
    double Step() const { return (kWidth - kLeft - kRight) / count; }
    // With 40 levels a slot is still 21.8 pixels wide; beyond that only every fifth number is
    // written.
    int LabelEvery() const { return count <= 40 ? 1 : 5; }

private:
    int first;
    int count;
};

// The part of a band within the charted levels, as x coordinates.
struct Span {
    double from;
    double to;
};

// Clips the band to the charted levels, and gives nothing when the two do not meet. The half
// levels widen the span to whole slots: a band for levels 5 to 20 on a chart of 1 to 10 runs from
// X(4.5) = 412.8 to X(10.5) = 936.
std::optional<Span> Visible(const Axes& axes, const TargetBand& band, int first, int last) {
    const int from = std::max(band.firstLevel, first);
    const int to = std::min(band.lastLevel, last);
    if (from > to) return std::nullopt;
    return Span{axes.X(from - 0.5), axes.X(to + 0.5)};
}

// The rectangle starts at the high bound, which has the smaller y. A band from 0.4 to 0.6 starts
// at 222.4 and is 67.2 pixels high.
std::string ShadedBand(const Axes& axes, const TargetBand& band, Span span) {
    return fmt::format(
        R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="#43a047" fill-opacity="0.18"/>)"
        R"(<text x="{:.1f}" y="{:.1f}" font-size="11" fill="#2e7d32">{}: {}</text>)"
        "\n",
        span.from, axes.Y(band.high), span.to - span.from, axes.Y(band.low) - axes.Y(band.high),
        span.from + 4.0, axes.Y(band.low) - 4.0, band.player, band.Text());
}

// A bound on a stretch's average, dashed, and the average the report measured, solid.
std::string AverageBand(const Axes& axes, const StretchResult& stretch, Span span, const char* colour) {
    const TargetBand& band = stretch.band;
    std::string svg;
    for (const double bound : {band.low, band.high}) {
        // No rate can pass a bound of 0 or 1, so it gets no line: a band from 0.7 to 1.0 shows
        // only the one at 0.7.
        if (bound <= 0.0 || bound >= 1.0) continue;
        svg += fmt::format(
            R"(<line x1="{0:.1f}" y1="{2:.1f}" x2="{1:.1f}" y2="{2:.1f}" stroke="{3}" stroke-width="1.5" )"
            R"(stroke-dasharray="6 4"/>)"
            R"(<text x="{4:.1f}" y="{5:.1f}" font-size="11" fill="{3}">{6}: {7}</text>)"
            "\n",
            span.from, span.to, axes.Y(bound), colour, span.from + 4.0, axes.Y(bound) - 4.0, band.player,
            band.Text());
    }
    // Compares with the exact text the report's Verdict returns; rewording it there would turn
    // every average red.
    const bool off = stretch.Verdict() != "in band";
    const double y = axes.Y(stretch.WinRate());
    svg += fmt::format(
        R"(<line x1="{0:.1f}" y1="{2:.1f}" x2="{1:.1f}" y2="{2:.1f}" stroke="{3}" stroke-width="3" )"
        R"(stroke-opacity="0.8"><title>levels {4}-{5}: {6:.1f} % won on average</title></line>)"
        R"(<text x="{1:.1f}" y="{7:.1f}" text-anchor="end" font-size="11" fill="{3}">average {6:.0f} %</text>)"
        "\n",
        span.from, span.to, y, off ? kOffBand : colour, band.firstLevel, band.lastLevel,
        stretch.WinRate() * 100.0, y + 14.0);
    return svg;
}

// Stretches leaves out bands without a level that was run, so those are not drawn, even where they
// overlap the charted levels.
std::string Bands(const Axes& axes, std::span<const BalanceReport> reports, int first, int last) {
    std::string svg;
    for (const BalanceReport& report : reports) {
        for (const StretchResult& stretch : report.Stretches()) {
            const auto span = Visible(axes, stretch.band, first, last);
            if (!span) continue;
            svg += stretch.band.measure == TargetBand::Measure::EachLevel
                       ? ShadedBand(axes, stretch.band, *span)
                       : AverageBand(axes, stretch, *span, Colour(report.play.bot));
        }
    }
    return svg;
}

std::string Grid(const Axes& axes, int first, int last) {
    std::string svg;
    for (int percent = 0; percent <= 100; percent += 25) {
        const double y = axes.Y(percent / 100.0);
        svg += fmt::format(R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="#cfd8dc"/>)"
                           R"(<text x="{:.1f}" y="{:.1f}" text-anchor="end" font-size="12">{} %</text>)"
                           "\n",
                           kLeft, y, kWidth - kRight, y, kLeft - 8.0, y + 4.0, percent);
    }
    for (int level = first; level <= last; ++level) {
        // Counted from the first charted level, not from multiples of five: a chart of levels 3 to
        // 60 labels 3, 8, 13 and so on.
        if ((level - first) % axes.LabelEvery() != 0) continue;
        svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle" font-size="12">{}</text>)"
                           "\n",
                           axes.X(level), kHeight - kBottom + 18.0, level);
    }
    svg += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle" font-size="13">level</text>)"
                       "\n",
                       (kLeft + kWidth - kRight) / 2.0, kHeight - 14.0);
    return svg;
}

// The bounds themselves count as inside, and a level without a band of its own is never off.
bool OffBand(const BalanceReport& report, const LevelTally& tally) {
    const auto band = report.LevelBand(tally.Level());
    return band && (tally.WinRate() < band->low || tally.WinRate() > band->high);
}

// `shift`, in levels, keeps one curve's marks from hiding another's.
std::string Rates(const Axes& axes, const BalanceReport& report, double shift) {
    const char* colour = Colour(report.play.bot);
    // Line and marks are gathered apart so that the marks, appended last, are painted over the
    // curve.
    std::string line;
    std::string marks;
    for (const LevelTally& tally : report.levels) {
        // A level without results gets no point, and the curve joins its neighbours straight
        // across the gap.
        if (tally.Runs() == 0) continue;
        const double x = axes.X(tally.Level() + shift);
        const RateInterval interval = tally.WinInterval();
        const bool off = OffBand(report, tally);
        line += fmt::format("{:.1f},{:.1f} ", x, axes.Y(tally.WinRate()));
        // The path is the interval's bar: a vertical stroke from its high to its low end, then an
        // 8 pixel cap at each, started at x - 4 to be centred. An off-band circle is larger and
        // ringed; the others get no stroke.
        marks += fmt::format(
            R"(<path d="M{0:.1f} {1:.1f}V{2:.1f}M{9:.1f} {1:.1f}h8M{9:.1f} {2:.1f}h8" stroke="{3}" )"
            R"(stroke-opacity="0.45" stroke-width="1.5"/>)"
            R"(<circle cx="{0:.1f}" cy="{4:.1f}" r="{11}" fill="{3}" stroke="{12}" stroke-width="{13}">)"
            R"(<title>{10} bot, level {5}: {6:.1f} % won ({7:.1f}-{8:.1f} %)</title></circle>)"
            "\n",
            x, axes.Y(interval.high), axes.Y(interval.low), colour, axes.Y(tally.WinRate()), tally.Level(),
            tally.WinRate() * 100.0, interval.low * 100.0, interval.high * 100.0, x - 4.0, report.play.bot,
            off ? 5 : 4, off ? kOffBand : "none", off ? 2.5 : 0.0);
    }
    return fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-opacity="0.6" )"
                       R"(stroke-width="1.5"/>)"
                       "\n",
                       line, colour) +
           marks;
}

// A swatch and a name per curve, then how to read the marks.
std::string Legend(std::span<const BalanceReport> reports) {
    std::string svg;
    double x = kLeft;
    for (const BalanceReport& report : reports) {
        const char* colour = Colour(report.play.bot);
        svg += fmt::format(R"(<circle cx="{:.1f}" cy="40" r="5" fill="{}"/>)"
                           R"(<text x="{:.1f}" y="44" font-size="12">{} bot</text>)"
                           "\n",
                           x + 5.0, colour, x + 14.0, report.play.bot);
        // A fixed step per entry, whatever the length of the bot's name.
        x += 110.0;
    }
    svg += fmt::format(R"(<text x="{:.1f}" y="64" font-size="12">shaded: a band each level should lie in; )"
                       R"(dashed: a bound on a stretch's average, solid: that average; )"
                       R"(red: outside its band; bars: 95 % interval</text>)"
                       "\n",
                       kLeft);
    return svg;
}

}  // namespace

std::string BalanceChart::Svg(std::span<const BalanceReport> reports) {
    // The levels of every curve; a report with no levels adds none.
    int first = std::numeric_limits<int>::max();
    // Starting from the opposite extremes leaves first above last when no report has a level,
    // which the check after the loop relies on.
    int last = std::numeric_limits<int>::min();
    for (const BalanceReport& report : reports) {
        if (report.levels.empty()) continue;
        // Only the ends of the list are read, so a report's levels must be in ascending order.
        first = std::min(first, report.levels.front().Level());
        last = std::max(last, report.levels.back().Level());
    }
    // With nothing to chart the axes still need a range; an empty plot for level 1 is drawn.
    if (first > last) first = last = 1;
    const Axes axes(first, last);
    // The title takes the mode and the seed count from the first report, so it fits every curve
    // only when the reports share them.
    const bool campaign = !reports.empty() && reports.front().campaign;
    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0:.0f}" height="{1:.0f}" viewBox="0 0 {0:.0f} {1:.0f}" )"
        R"(font-family="DejaVu Sans, sans-serif" fill="#263238">)"
        "\n"
        R"(<rect width="100%" height="100%" fill="#ffffff"/>)"
        "\n"
        R"(<text x="{2:.1f}" y="24" font-size="16" font-weight="bold">Win rate per level, {3} seed(s) )"
        R"(each{4}</text>)"
        "\n",
        kWidth, kHeight, kLeft, reports.empty() ? 0 : reports.front().seeds,
        campaign ? ", levels in order on one save as a player plays them"
                 : ", each level alone on a fresh save");
    // SVG paints later elements over earlier ones: the bands go under the grid and the curves on
    // top of both.
    svg += Legend(reports);
    svg += Bands(axes, reports, first, last);
    svg += Grid(axes, first, last);
    // Spreads the curves evenly around the level's middle, 0.2 of a slot apart: one report is not
    // shifted, two get -0.1 and 0.1, three get -0.2, 0 and 0.2.
    for (std::size_t i = 0; i < reports.size(); ++i)
        svg += Rates(axes, reports[i], 0.2 * (static_cast<double>(i) - (reports.size() - 1) / 2.0));
    return svg + "</svg>\n";
}

}  // namespace app
