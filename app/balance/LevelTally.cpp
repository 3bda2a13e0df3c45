/*
 * Running sums for one level, divided only when asked, so samples can arrive in any order. Failed
 * runs are counted apart in errors and never enter runs, so rates and means cover finished runs
 * only.
 */
#include "app/balance/LevelTally.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

void LevelTally::Add(const LevelSample& sample) {
    ++runs;
    if (sample.won) ++wins;
    coins += sample.coins;
    seconds += sample.seconds;
    survivors += sample.survivors;
    opponentSurvivors += sample.opponentSurvivors;
}

void LevelTally::AddError(std::uint64_t seed, std::string message) {
    // The first error is taken whatever its seed, since firstErrorSeed starts at 0 and no seed
    // lies below that.
    if (errors++ == 0 || seed < firstErrorSeed) {
        firstErrorSeed = seed;
        firstError = std::move(message);
    }
}

std::string LevelTally::FirstError() const {
    return "seed " + std::to_string(firstErrorSeed) + ": " + firstError;
}

double LevelTally::Mean(double sum) const {
    return runs == 0 ? 0.0 : sum / runs;
}

double LevelTally::WinRate() const {
    return Mean(wins);
}
double LevelTally::MeanCoins() const {
    return Mean(coins);
}
double LevelTally::MeanSeconds() const {
    return Mean(seconds);
}
double LevelTally::MeanSurvivors() const {
    return Mean(survivors);
}
double LevelTally::MeanOpponentSurvivors() const {
    return Mean(opponentSurvivors);
}

RateInterval LevelTally::WinInterval() const {
    return Wilson(wins, runs);
}

RateInterval LevelTally::Wilson(int successes, int trials) {
    if (trials <= 0) return {};
    constexpr double z = 1.959963984540054;
    const double n = trials;
    const double p = successes / n;
    const double z2n = z * z / n;
    // The centre is pulled from p towards one half, more so with few trials: 10 wins of 10 give
    // about 0.72 to 1, not a zero-width interval at 1.
    const double centre = (p + z2n / 2.0) / (1.0 + z2n);
    const double half = z * std::sqrt(p * (1.0 - p) / n + z2n / (4.0 * n)) / (1.0 + z2n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace app
