#include "app/balance/BalanceChart.h"

#include <fmt/core.h>

#include <algorithm>

#include "app/balance/TargetBands.h"

namespace app {

namespace {

constexpr double kWidth = 960.0;
constexpr double kHeight = 456.0;
constexpr double kLeft = 64.0;
constexpr double kRight = 24.0;
constexpr double kTop = 64.0;  // room for the title and the legend under it
constexpr double kBottom = 56.0;

const char* const kInBand = "#1f5fa8";
const char* const kOffBand = "#c62828";

// Level numbers and rates to pixels.
class Axes {
public:
    Axes(int first, int last) : first(first), count(std::max(1, last - first + 1)) {}

    double X(double level) const { return kLeft + (level - first + 0.5) * Step(); }
    double Y(double rate) const { return kTop + (1.0 - rate) * (kHeight - kTop - kBottom); }
    double Step() const { return (kWidth - kLeft - kRight) / count; }
    int LabelEvery() const { return count <= 40 ? 1 : 5; }

private:
    int first;
    int count;
};

std::string Bands(const Axes& axes, int first, int last) {
    std::string svg;
    for (const TargetBand& band : TargetBands::All()) {
        const int from = std::max(band.firstLevel, first);
        const int to = std::min(band.lastLevel, last);
        if (from > to) continue;
        const double x = axes.X(from - 0.5);
        svg += fmt::format(
            R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="#43a047" fill-opacity="0.18"/>)"
            R"(<text x="{:.1f}" y="{:.1f}" font-size="11" fill="#2e7d32">target {:.0f}-{:.0f} %</text>)"
            "\n",
            x, axes.Y(band.high), axes.X(to + 0.5) - x, axes.Y(band.low) - axes.Y(band.high), x + 4.0,
            axes.Y(band.low) - 4.0, band.low * 100.0, band.high * 100.0);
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

bool OffBand(const LevelTally& tally) {
    const auto band = TargetBands::For(tally.Level());
    return band && (tally.WinRate() < band->low || tally.WinRate() > band->high);
}

std::string Rates(const Axes& axes, const std::vector<LevelTally>& levels) {
    std::string line;
    std::string marks;
    for (const LevelTally& tally : levels) {
        if (tally.Runs() == 0) continue;
        const double x = axes.X(tally.Level());
        const RateInterval interval = tally.WinInterval();
        const char* colour = OffBand(tally) ? kOffBand : kInBand;
        line += fmt::format("{:.1f},{:.1f} ", x, axes.Y(tally.WinRate()));
        marks += fmt::format(
            R"(<path d="M{0:.1f} {1:.1f}V{2:.1f}M{9:.1f} {1:.1f}h8M{9:.1f} {2:.1f}h8" stroke="{3}" )"
            R"(stroke-opacity="0.55" stroke-width="1.5"/>)"
            R"(<circle cx="{0:.1f}" cy="{4:.1f}" r="4" fill="{3}"><title>level {5}: {6:.1f} % won )"
            R"(({7:.1f}-{8:.1f} %)</title></circle>)"
            "\n",
            x, axes.Y(interval.high), axes.Y(interval.low), colour, axes.Y(tally.WinRate()), tally.Level(),
            tally.WinRate() * 100.0, interval.low * 100.0, interval.high * 100.0, x - 4.0);
    }
    return fmt::format(R"(<polyline points="{}" fill="none" stroke="#90a4ae" stroke-width="1.5"/>)"
                       "\n",
                       line) +
           marks;
}

}  // namespace

std::string BalanceChart::Svg(const BalanceReport& report) {
    const int first = report.levels.empty() ? 1 : report.levels.front().Level();
    const int last = report.levels.empty() ? 1 : report.levels.back().Level();
    const Axes axes(first, last);
    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0:.0f}" height="{1:.0f}" viewBox="0 0 {0:.0f} {1:.0f}" )"
        R"(font-family="DejaVu Sans, sans-serif" fill="#263238">)"
        "\n"
        R"(<rect width="100%" height="100%" fill="#ffffff"/>)"
        "\n"
        R"(<text x="{2:.1f}" y="24" font-size="16" font-weight="bold">Win rate per level: the {3} bot, )"
        R"({4} seed(s) each{5}</text>)"
        "\n"
        R"(<text x="{2:.1f}" y="44" font-size="12">shaded: target band; red: outside it; )"
        R"(bars: 95 % interval</text>)"
        "\n",
        kWidth, kHeight, kLeft, report.play.bot, report.seeds,
        report.campaign ? ", levels played in order on one save" : ", each level alone on a fresh save");
    svg += Bands(axes, first, last);
    svg += Grid(axes, first, last);
    svg += Rates(axes, report.levels);
    return svg + "</svg>\n";
}

}  // namespace app
