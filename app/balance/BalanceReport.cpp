#include "app/balance/BalanceReport.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "app/balance/TargetBands.h"

namespace app {

namespace {

std::string BandText(int level) {
    const auto band = TargetBands::For(level);
    if (!band) return "-";
    return fmt::format("{:.0f}-{:.0f} %", band->low * 100.0, band->high * 100.0);
}

// Where the level's win rate stands against its band, by its point estimate.
std::string Verdict(const LevelTally& tally) {
    const auto band = TargetBands::For(tally.Level());
    if (!band || tally.Runs() == 0) return "";
    if (tally.WinRate() < band->low) return "below";
    if (tally.WinRate() > band->high) return "above";
    return "in band";
}

std::string Row(const LevelTally& tally) {
    const RateInterval interval = tally.WinInterval();
    // A level none of whose runs came to a result has no figures to show.
    std::string row =
        tally.Runs() == 0
            ? fmt::format("{:>5}  {:>4}  {:>8}", tally.Level(), 0, "-")
            : fmt::format(
                  "{:>5}  {:>4}  {:>6.1f} %  [{:>5.1f}, {:>5.1f}]  {:>10}  {:>7}  {:>7.1f}  {:>7.1f}  "
                  "{:>9.2f}  "
                  "{:>9.2f}",
                  tally.Level(), tally.Runs(), tally.WinRate() * 100.0, interval.low * 100.0,
                  interval.high * 100.0, BandText(tally.Level()), Verdict(tally), tally.MeanCoins(),
                  tally.MeanSeconds(), tally.MeanSurvivors(), tally.MeanOpponentSurvivors());
    if (tally.Errors() > 0) row += fmt::format("  {} run(s) failed: {}", tally.Errors(), tally.FirstError());
    return row + "\n";
}

std::string HowPlayed(const BalanceReport& report) {
    return fmt::format("{}upgrades {}, powers {}, continues {}",
                       report.campaign ? "levels in order on one save, first tries counted; "
                                       : "each level alone on a fresh save; ",
                       report.play.upgrades, report.play.powers, report.play.continues);
}

}  // namespace

int BalanceReport::Runs() const {
    int runs = 0;
    for (const LevelTally& tally : levels) runs += tally.Runs();
    return runs;
}

int BalanceReport::Errors() const {
    int errors = 0;
    for (const LevelTally& tally : levels) errors += tally.Errors();
    return errors;
}

double BalanceReport::LevelsPerSecond() const {
    return wallSeconds > 0.0 ? levelsPlayed / wallSeconds : 0.0;
}

double BalanceReport::LevelsPerCpuSecond() const {
    return cpuSeconds > 0.0 ? levelsPlayed / cpuSeconds : 0.0;
}

std::string BalanceReport::Table() const {
    std::string table = fmt::format(
        "mergefront balance: {} level(s) x {} seed(s) with the {} bot, {}: {} run(s) on {} job(s) in {:.1f} "
        "s "
        "({} levels played, {:.1f} levels/s; {:.1f} levels per CPU second)\n",
        levels.size(), seeds, play.bot, HowPlayed(*this), Runs() + Errors(), jobs, wallSeconds, levelsPlayed,
        LevelsPerSecond(), LevelsPerCpuSecond());
    table += fmt::format("{:>5}  {:>4}  {:>8}  {:>14}  {:>10}  {:>7}  {:>7}  {:>7}  {:>9}  {:>9}\n", "level",
                         "runs", "win rate", "95 % interval", "target", "", "coins", "seconds", "survivors",
                         "opponents");
    for (const LevelTally& tally : levels) table += Row(tally);
    return table;
}

std::string BalanceReport::Json() const {
    nlohmann::ordered_json document;
    document["bot"] = play.bot;
    document["upgrades"] = play.upgrades;
    document["powers"] = play.powers;
    document["continue"] = play.continues;
    document["campaign"] = campaign;
    document["seeds"] = seeds;
    document["jobs"] = jobs;
    document["levelsPlayed"] = levelsPlayed;
    document["seconds"] = wallSeconds;
    document["levelsPerSecond"] = LevelsPerSecond();
    document["cpuSeconds"] = cpuSeconds;
    document["levelsPerCpuSecond"] = LevelsPerCpuSecond();
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const LevelTally& tally : levels) {
        const RateInterval interval = tally.WinInterval();
        nlohmann::ordered_json row;
        row["level"] = tally.Level();
        row["runs"] = tally.Runs();
        row["wins"] = tally.Wins();
        row["winRate"] = tally.WinRate();
        row["winRateLow"] = interval.low;
        row["winRateHigh"] = interval.high;
        row["meanCoins"] = tally.MeanCoins();
        row["meanSeconds"] = tally.MeanSeconds();
        row["meanSurvivors"] = tally.MeanSurvivors();
        row["meanOpponentSurvivors"] = tally.MeanOpponentSurvivors();
        if (const auto band = TargetBands::For(tally.Level()))
            row["target"] = {{"low", band->low}, {"high", band->high}};
        else
            row["target"] = nullptr;
        row["failedRuns"] = tally.Errors();
        if (tally.Errors() > 0) row["firstFailure"] = tally.FirstError();
        rows.push_back(std::move(row));
    }
    document["levels"] = std::move(rows);
    return document.dump(2) + "\n";
}

}  // namespace app
