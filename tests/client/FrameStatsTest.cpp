/*
 * Feeds known simulation and rendering times to the frame statistics and checks what comes out:
 * percentiles, histogram bins and the text report. A frame's total is the sum of its two times, so
 * the expected totals follow from the pairs added.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "client/loop/FrameStats.h"

namespace client {
namespace {

struct PercentileCase {
    std::vector<double> values;
    double percent;
    double expected;  // nearest rank
};

TEST(FrameStatistics, PercentilesAreNearestRank) {
    // Nearest rank picks an existing value and never interpolates: half of four values is rank 2,
    // hence 2.0 and not 2.5. An empty list gives 0, and 0 percent gives the smallest value.
    const std::vector<PercentileCase> cases = {
        {{}, 50.0, 0.0},
        {{4.0}, 99.0, 4.0},
        {{3.0, 1.0, 2.0}, 50.0, 2.0},
        {{1.0, 2.0, 3.0, 4.0}, 50.0, 2.0},
        {{5.0, 1.0, 4.0, 2.0, 3.0}, 100.0, 5.0},
        {{5.0, 1.0, 4.0, 2.0, 3.0}, 0.0, 1.0},
    };
    for (const PercentileCase& c : cases)
        EXPECT_DOUBLE_EQ(FrameStats::Percentile(c.values, c.percent), c.expected);
}

TEST(FrameStatistics, TheNinetyNinthPercentileCatchesTheSlowFrames) {
    FrameStats stats;
    // One frame in 50 is slow, 20 of the 1000. Sorted, the fast ones fill ranks 1 to 980, so rank
    // 990 falls among the slow ones.
    for (int i = 0; i < 1000; ++i) stats.Add(0.5, i % 50 == 0 ? 20.0 : 3.0);
    EXPECT_DOUBLE_EQ(stats.Rendering().median, 3.0);
    EXPECT_DOUBLE_EQ(stats.Rendering().p99, 20.0);
    EXPECT_DOUBLE_EQ(stats.Total().median, 3.5);
    EXPECT_DOUBLE_EQ(stats.Simulation().p99, 0.5);
    EXPECT_DOUBLE_EQ(stats.Total().max, 20.5);
}

// Each frame lands in the first bin whose bound it does not pass: a frame of exactly the 120 Hz budget
// is within it, one a hair over is not.
TEST(FrameStatistics, TheHistogramBinsWholeFramesByTheirBounds) {
    FrameStats stats;
    for (const double ms : {0.4, 1.0, 1.5, 3.9, 8.33, 8.34, 16.0, 40.0}) stats.Add(0.0, ms);
    const std::array<std::size_t, 6> expected = {2, 1, 1, 1, 2, 1};
    EXPECT_EQ(stats.Histogram(), expected);
    const std::string report = stats.Report(0);
    EXPECT_NE(report.find("max 40.00 ms"), std::string::npos) << report;
    EXPECT_NE(report.find("8.33 ms: 1; 16.7 ms: 2; longer: 1"), std::string::npos) << report;
}

TEST(FrameStatistics, TheReportCarriesEveryFigure) {
    FrameStats stats;
    stats.SetFirstFrame(212.5);
    stats.Add(0.25, 2.75);
    const std::string report = stats.Report(100 * 1024);
    for (const char* figure : {"212.5 ms", "1 frames", "3.00 ms", "0.25 ms", "2.75 ms", "100.0 MB"})
        EXPECT_NE(report.find(figure), std::string::npos) << figure << " in " << report;
    // A peak memory of 0 leaves the memory figure out of the report.
    EXPECT_EQ(stats.Report(0).find("MB"), std::string::npos);
}

}  // namespace
}  // namespace client
