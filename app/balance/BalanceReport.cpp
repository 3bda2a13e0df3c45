/*
 * Turns the tallies of a balance run into a text table and JSON. Both outputs rest on the same two
 * steps: LevelBand finds the target of a single level, and Stretches pools the levels each target
 * band covers. Verdict then places a rate against a band. The chart draws from LevelBand and
 * Stretches too, so a change to either shows there as well. Nothing is cached: each call to
 * Stretches goes through the tallies again.
 */
#include "app/balance/BalanceReport.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "app/balance/TargetBands.h"

namespace app {

namespace {

// Bounds are rounded to whole per cents: 0.4 and 0.6 give "40-60 %".
std::string BandText(const std::optional<TargetBand>& band) {
    if (!band) return "-";
    return fmt::format("{:.0f}-{:.0f} %", band->low * 100.0, band->high * 100.0);
}

// Both bounds belong to the band. The texts are more than labels: Stretches and the chart compare
// with "in band", so they have to change together.
std::string Verdict(double rate, const TargetBand& band) {
    if (rate < band.low) return "below";
    if (rate > band.high) return "above";
    return "in band";
}

// Where the level's win rate stands against its band, by its point estimate.
std::string Verdict(const LevelTally& tally, const std::optional<TargetBand>& band) {
    // An empty text keeps the table's column in place when there is nothing to judge.
    if (!band || tally.Runs() == 0) return "";
    return Verdict(tally.WinRate(), *band);
}

std::string Row(const LevelTally& tally, const std::optional<TargetBand>& band) {
    // Asked for before the runs are looked at, here and in Document, so WinInterval has to cope
    // with a tally that has none.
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
                  interval.high * 100.0, BandText(band), Verdict(tally, band), tally.MeanCoins(),
                  tally.MeanSeconds(), tally.MeanSurvivors(), tally.MeanOpponentSurvivors());
    // Added to either form of the row, so a level whose runs all failed still tells why.
    if (tally.Errors() > 0) row += fmt::format("  {} run(s) failed: {}", tally.Errors(), tally.FirstError());
    return row + "\n";
}

std::string HowPlayed(const BalanceReport& report) {
    return fmt::format("{}upgrades {}, powers {}, continues {}",
                       report.campaign ? "levels in order on one save, first tries counted; "
                                       : "each level alone on a fresh save; ",
                       report.play.upgrades, report.play.powers, report.play.continues);
}

std::string StretchRow(const StretchResult& stretch) {
    const TargetBand& band = stretch.band;
    std::string row =
        fmt::format("{:>6}  {:>6.1f} %  {}: {}, {}", fmt::format("{}-{}", band.firstLevel, band.lastLevel),
                    stretch.WinRate() * 100.0, band.player, band.Text(), stretch.Verdict());
    // The average can hide levels that miss the band. With equal runs, rates of 0.3 and 0.7
    // average 0.5, inside a band of 0.4 to 0.6, yet 0 of 2 levels are in it.
    if (band.measure == TargetBand::Measure::EachLevel)
        row += fmt::format(" on average, {} of {} level(s) in band", stretch.levelsInBand, stretch.levels);
    return row + "\n";
}

nlohmann::ordered_json StretchJson(const StretchResult& stretch) {
    const TargetBand& band = stretch.band;
    nlohmann::ordered_json row;
    row["firstLevel"] = band.firstLevel;
    row["lastLevel"] = band.lastLevel;
    row["runs"] = stretch.runs;
    row["wins"] = stretch.wins;
    row["winRate"] = stretch.WinRate();
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    row["target"] = {{"player", band.player},
                     {"measure", band.measure == TargetBand::Measure::Average ? "average" : "each level"},
                     {"low", band.low},
                     {"high", band.high}};
    row["verdict"] = stretch.Verdict();
    // Left out for an average band, where single levels are not held to the bounds.
    if (band.measure == TargetBand::Measure::EachLevel) row["levelsInBand"] = stretch.levelsInBand;
    return row;
}

nlohmann::ordered_json Document(const BalanceReport& report) {
    // The ordered variant writes the keys in the order they are set here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json document;
    document["bot"] = report.play.bot;
    document["upgrades"] = report.play.upgrades;
    document["powers"] = report.play.powers;
    document["continue"] = report.play.continues;
    document["campaign"] = report.campaign;
    document["seeds"] = report.seeds;
    document["jobs"] = report.jobs;
    document["levelsPlayed"] = report.levelsPlayed;
    document["seconds"] = report.wallSeconds;
    document["levelsPerSecond"] = report.LevelsPerSecond();
    document["cpuSeconds"] = report.cpuSeconds;
    document["levelsPerCpuSecond"] = report.LevelsPerCpuSecond();
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const LevelTally& tally : report.levels) {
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
        // A level without a band gets an explicit null, so the key is there in every row, unlike
        // firstFailure, which appears only after a failed run.
        if (const auto band = report.LevelBand(tally.Level()))
            row["target"] = {{"low", band->low}, {"high", band->high}};
        else
            row["target"] = nullptr;
        row["failedRuns"] = tally.Errors();
        if (tally.Errors() > 0) row["firstFailure"] = tally.FirstError();
        rows.push_back(std::move(row));
    }
    document["levels"] = std::move(rows);
    nlohmann::ordered_json stretches = nlohmann::ordered_json::array();
    for (const StretchResult& stretch : report.Stretches()) stretches.push_back(StretchJson(stretch));
    document["stretches"] = std::move(stretches);
    return document;
}

}  // namespace

// The member hides the free functions of the same name, hence the app:: in front. Without runs
// there is no rate to judge and the text is empty.
std::string StretchResult::Verdict() const {
    return runs == 0 ? "" : app::Verdict(WinRate(), band);
}

// The target depends on the bot and on the way of playing as well as on the level.
std::optional<TargetBand> BalanceReport::LevelBand(int level) const {
    return TargetBands::ForLevel(play.bot, campaign, level);
}

std::vector<StretchResult> BalanceReport::Stretches() const {
    std::vector<StretchResult> stretches;
    for (const TargetBand& band : TargetBands::Of(play.bot, campaign)) {
        StretchResult stretch{band};
        for (const LevelTally& tally : levels) {
            // Levels without results are passed over, so they count neither as levels of the
            // stretch nor as misses.
            if (!band.Holds(tally.Level()) || tally.Runs() == 0) continue;
            // Runs and wins are summed, so a level weighs by its runs: 9 wins in 10 and 9 in 30
            // make 18 in 40, which is 45 %, not the 60 % midway between the two rates.
            stretch.runs += tally.Runs();
            stretch.wins += tally.Wins();
            ++stretch.levels;
            if (Verdict(tally.WinRate(), band) == "in band") ++stretch.levelsInBand;
        }
        // Dropping stretches without results spares the callers a rate over zero runs.
        if (stretch.levels > 0) stretches.push_back(stretch);
    }
    return stretches;
}

// Counts the runs that came to a result; failed ones are in Errors, and Table adds the two for its
// total.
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

// Gives 0 when no time was measured instead of dividing by zero, as does the CPU figure below.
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
    // The widths must match those in Row. The interval's 14, for one, is two numbers of 5 with the
    // brackets, comma and space around them.
    table += fmt::format("{:>5}  {:>4}  {:>8}  {:>14}  {:>10}  {:>7}  {:>7}  {:>7}  {:>9}  {:>9}\n", "level",
                         "runs", "win rate", "95 % interval", "target", "", "coins", "seconds", "survivors",
                         "opponents");
    for (const LevelTally& tally : levels) table += Row(tally, LevelBand(tally.Level()));
    const std::vector<StretchResult> stretches = Stretches();
    // Without stretches the table ends after the levels, with no second heading.
    if (stretches.empty()) return table;
    table += fmt::format("{:>6}  {:>8}  target\n", "levels", "win rate");
    for (const StretchResult& stretch : stretches) table += StretchRow(stretch);
    return table;
}

std::string BalanceReport::Json(std::span<const BalanceReport> reports) {
    // A single report is written as a bare object and several as an array, so a reader has to
    // accept both; no reports give an empty array.
    if (reports.size() == 1) return Document(reports.front()).dump(2) + "\n";
    nlohmann::ordered_json documents = nlohmann::ordered_json::array();
    for (const BalanceReport& report : reports) documents.push_back(Document(report));
    return documents.dump(2) + "\n";
}

}  // namespace app
