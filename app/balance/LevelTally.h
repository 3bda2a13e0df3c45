#pragma once

#include <cstdint>
#include <string>

namespace app {

// What one simulated run of a level came to.
struct LevelSample {
    bool won = false;
    int coins = 0;         // what the level paid the wallet
    double seconds = 0.0;  // simulated time from the level's start to its end
    int survivors = 0;     // the player's units alive at the end
    int opponentSurvivors = 0;
};

// A 95 % confidence interval of a rate, as fractions.
struct RateInterval {
    double low = 0.0;
    double high = 1.0;
};

// The runs of one level added up.
class LevelTally {
public:
    explicit LevelTally(int level) : number(level) {}

    void Add(const LevelSample& sample);
    // A run that ended in an error instead of a result (e.g. its hang guard tripped). The error of
    // the lowest seed is kept, so that the report is the same however the runs were spread out.
    void AddError(std::uint64_t seed, std::string message);

    int Level() const { return number; }
    int Runs() const { return runs; }
    int Wins() const { return wins; }
    int Errors() const { return errors; }
    // "seed S: why" of the lowest seed that failed.
    std::string FirstError() const;
    // 0 while there are no runs.
    double WinRate() const;
    RateInterval WinInterval() const;
    double MeanCoins() const;
    double MeanSeconds() const;
    double MeanSurvivors() const;
    double MeanOpponentSurvivors() const;

    // The Wilson score interval at 95 %: sound at rates near 0 and 1 and at few runs, where the
    // normal approximation leaves [0, 1]. [0, 1] for no runs.
    static RateInterval Wilson(int successes, int trials);

private:
    double Mean(double sum) const;

    int number;
    int runs = 0;
    int wins = 0;
    int errors = 0;
    std::uint64_t firstErrorSeed = 0;
    std::string firstError;
    double coins = 0.0;
    double seconds = 0.0;
    double survivors = 0.0;
    double opponentSurvivors = 0.0;
};

}  // namespace app
