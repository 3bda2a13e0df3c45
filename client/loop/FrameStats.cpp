/*
 * Collects two times per frame, keeps their sum as a third series, and turns the three into
 * percentiles, a histogram and text. Add appends to all three vectors together, so they stay
 * equally long and an index means the same frame in each. Nothing is summarised until it is asked
 * for.
 */
#include "client/loop/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

namespace client {

namespace {

// Enough for a few minutes at 120 frames per second before any vector grows.
constexpr std::size_t kReserve = 1 << 15;

}  // namespace

FrameStats::FrameStats() {
    simulation.reserve(kReserve);
    rendering.reserve(kReserve);
    total.reserve(kReserve);
}

void FrameStats::Add(double simulationMs, double renderingMs) {
    simulation.push_back(simulationMs);
    rendering.push_back(renderingMs);
    total.push_back(simulationMs + renderingMs);
}

// Takes a copy because nth_element reorders it. The rank rounds up and counts from 1: p99 of 150
// values gives 148.5, so rank 149 and index 148; the median of 4 values is the second smallest.
double FrameStats::Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0.0;
    const double clamped = std::clamp(percent, 0.0, 100.0);
    const auto rank =
        static_cast<std::size_t>(std::ceil(clamped / 100.0 * static_cast<double>(values.size())));
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

FrameStats::Summary FrameStats::Summarise(const std::vector<double>& values) {
    return {Percentile(values, 50.0), Percentile(values, 99.0), Percentile(values, 100.0)};
}

std::array<std::size_t, FrameStats::kBinsUpTo.size()> FrameStats::Histogram() const {
    std::array<std::size_t, kBinsUpTo.size()> counts{};
    for (const double ms : total) {
        // Finds the first bound not below ms, so bounds are inclusive: 4.0 counts as up to 4, 4.01
        // as up to 8.33.
        const auto bin = std::lower_bound(kBinsUpTo.begin(), kBinsUpTo.end(), ms);
        ++counts[static_cast<std::size_t>(bin - kBinsUpTo.begin())];
    }
    return counts;
}

std::string FrameStats::Report(long peakResidentKb) const {
    const Summary all = Total();
    const Summary sim = Simulation();
    const Summary draw = Rendering();
    std::string line = fmt::format(
        "stats: first frame {:.1f} ms after start; {} frames; frame median {:.2f} ms, p99 {:.2f} ms, max "
        "{:.2f} "
        "ms (simulation median {:.2f} ms, p99 {:.2f} ms; rendering median {:.2f} ms, p99 {:.2f} ms)",
        firstFrameMs, Frames(), all.median, all.p99, all.max, sim.median, sim.p99, draw.median, draw.p99);
    if (peakResidentKb > 0) line += fmt::format("; peak resident memory {:.1f} MB", peakResidentKb / 1024.0);
    line += "\nstats: frames up to";
    const auto counts = Histogram();
    // Stops before the last bin, whose bound of 1e300 would mean nothing in print.
    for (std::size_t bin = 0; bin + 1 < counts.size(); ++bin)
        line += fmt::format(" {} ms: {};", kBinsUpTo[bin], counts[bin]);
    line += fmt::format(" longer: {}", counts.back());
    return line;
}

}  // namespace client
