#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace client {

// Frame times of a run, split into simulation and rendering, for the --stats report.
class FrameStats {
public:
    struct Summary {
        double median = 0.0;
        double p99 = 0.0;
        double max = 0.0;
    };
    // Upper bounds of the histogram's bins in milliseconds, the last open: 8.33 ms is a frame at 120 Hz,
    // 16.7 ms one at 60 Hz.
    static constexpr std::array<double, 6> kBinsUpTo = {1.0, 2.0, 4.0, 8.33, 16.7, 1e300};

    FrameStats();
    void Add(double simulationMs, double renderingMs);
    void SetFirstFrame(double msSinceStart) { firstFrameMs = msSinceStart; }

    std::size_t Frames() const { return simulation.size(); }
    Summary Simulation() const { return Summarise(simulation); }
    Summary Rendering() const { return Summarise(rendering); }
    Summary Total() const { return Summarise(total); }
    double FirstFrameMs() const { return firstFrameMs; }
    // How many whole frames fell in each of kBinsUpTo's bins.
    std::array<std::size_t, kBinsUpTo.size()> Histogram() const;

    // Two lines for the terminal, the figures and the histogram; peakResidentKb <= 0 leaves the memory
    // figure out.
    std::string Report(long peakResidentKb) const;

    // Nearest-rank percentile (0-100) of values; 0 for none.
    static double Percentile(std::vector<double> values, double percent);
    static Summary Summarise(const std::vector<double>& values);

private:
    std::vector<double> simulation;
    std::vector<double> rendering;
    std::vector<double> total;
    double firstFrameMs = 0.0;
};

}  // namespace client
