/*
 * Plays a range of levels with many seeds in child simulators and sums the outcomes into one
 * report per bot. Refusal must run first: it loads the content, settles firstLevel and lastLevel,
 * which Work relies on, and tests the output paths. Work then builds one list of runs and plays it
 * again for each bot through PlayAll, where Record files each finished child under its levels.
 * Each bot's table is printed as soon as that bot is done, while the JSON and SVG files wait until
 * the reports of all bots are there.
 */
#include "app/BalanceCommand.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "app/CommandLine.h"
#include "app/ContentLoader.h"
#include "app/ExitCode.h"
#include "app/InterruptWatch.h"
#include "app/OutputFile.h"
#include "app/balance/BalanceChart.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/ProgressBar.h"
#include "app/balance/SimPool.h"
#include "app/balance/SimSample.h"
#include "game/content/GameContent.h"

namespace app {

namespace {

// `what` is not owned; Outputs fills it with string literals, which outlive any use.
struct NamedOutput {
    std::string path;
    const char* what;
};

// The files asked for, by what they hold (the command line refuses an empty name).
std::vector<NamedOutput> Outputs(const BalanceOptions& options) {
    std::vector<NamedOutput> outputs;
    if (!options.jsonFile.empty()) outputs.push_back({options.jsonFile, "JSON"});
    if (!options.svgFile.empty()) outputs.push_back({options.svgFile, "SVG"});
    return outputs;
}

// True when nothing was asked for or it was written whole.
bool WriteOutput(const std::string& path, const std::string& text) {
    if (path.empty()) return true;
    const auto problem = OutputFile::Write(path, text);
    if (problem) std::fprintf(stderr, "mergefront balance: %s\n", problem->c_str());
    return !problem;
}

struct LevelSpan {
    int first;
    int last;
};

// "A-B" or "A"; the command line's check has made sure of the form.
LevelSpan ParseSpan(const std::string& text, int levelCount) {
    // "3-7" gives {3, 7}. "5" has no dash, so substr takes the whole text and both ends are 5.
    if (text.empty()) return {1, levelCount};
    const std::size_t dash = text.find('-');
    const int first = std::stoi(text.substr(0, dash));
    return {first, dash == std::string::npos ? first : std::stoi(text.substr(dash + 1))};
}

// The processor time of the children waited for so far.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // 3 seconds and 250000 microseconds make 3.25.
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The options shared by all children of one bot. Level and seed are not among them, since they
// differ from run to run and travel in SimPool::Run. The --json flag is needed because Record
// reads a child's output as a JSON document.
std::vector<std::string> SimArguments(const BalanceOptions& options, const BotOptions& play) {
    std::vector<std::string> arguments{"--bot",
                                       play.bot,
                                       "--continue",
                                       play.continues,
                                       "--upgrades",
                                       play.upgrades,
                                       "--powers",
                                       play.powers,
                                       "--json",
                                       "--max-seconds",
                                       fmt::format("{}", options.maxSeconds)};
    if (play.hurry) arguments.emplace_back("--hurry");
    return arguments;
}

// Levels 1 to 3 with 2 seeds give six runs of one level each, or two runs of three levels each in
// a campaign.
std::vector<SimPool::Run> Runs(const LevelSpan& span, int seeds, bool campaign) {
    std::vector<SimPool::Run> runs;
    for (int seed = 1; seed <= seeds; ++seed) {
        const auto seedNumber = static_cast<std::uint64_t>(seed);
        if (campaign) {
            runs.push_back({span.first, span.last, seedNumber});
            continue;
        }
        // Seed-major, so that the long late levels are spread over the whole run, not left for its end.
        for (int level = span.first; level <= span.last; ++level) runs.push_back({level, level, seedNumber});
    }
    return runs;
}

// The first try of `number` among what a run played, if it got there.
const LevelSample* FirstTry(const std::vector<SimSample::Played>& played, int number) {
    // A campaign retries lost levels, so a number can occur more than once; the first match is the
    // first try. The pointer leads into `played` and lasts no longer than that vector.
    for (const SimSample::Played& level : played)
        if (level.number == number) return &level.sample;
    return nullptr;
}

// Adds one child's outcome to the tallies of the levels it was to play, and counts what it played.
void Record(const SimPool::Finished& finished, BalanceReport& report) {
    // Tallies are stored in level order without gaps, so a level's index is its distance from the
    // first: in a span of 5 to 8, level 7 is at index 2. Work must have added the tallies before
    // the first child finishes, or front() has nothing to return.
    const int first = report.levels.front().Level();
    const auto tally = [&](int level) -> LevelTally& {
        return report.levels[static_cast<std::size_t>(level - first)];
    };
    const SimPool::Run& run = finished.run;
    std::string error;
    std::optional<std::vector<SimSample::Played>> played;
    if (finished.exitCode != 0)
        error = finished.LastErrorLine();
    else
        played = SimSample::FromDocument(finished.output, error);
    // Reached both when the child failed and when its output could not be read. Either way nothing
    // of the run is usable, so each level it was to play gets the error.
    if (!played) {
        for (int level = run.level; level <= run.lastLevel; ++level) tally(level).AddError(run.seed, error);
        return;
    }
    // Counts the retries of a campaign too, unlike the tallies below, which take one try per
    // level.
    report.levelsPlayed += static_cast<int>(played->size());
    for (int level = run.level; level <= run.lastLevel; ++level) {
        if (const LevelSample* sample = FirstTry(*played, level))
            tally(level).Add(*sample);
        else
            tally(level).AddError(run.seed, fmt::format("the run gave up before level {}", level));
    }
}

// Plays every run into the report's tallies, timing them; false when an interrupt stopped it.
bool PlayAll(const BalanceOptions& options, const std::vector<SimPool::Run>& runs, BalanceReport& report) {
    InterruptWatch interrupt;
    const auto start = std::chrono::steady_clock::now();
    // The children's time adds up over the life of the process, so the time used for earlier bots
    // must be taken off: 40 seconds before and 100 after make 60 for this bot.
    const double cpuBefore = ChildrenCpuSeconds();
    // Drawn on stderr, which keeps stdout to the table alone.
    ProgressBar bar(stderr, static_cast<int>(runs.size()));
    const bool complete =
        SimPool(Run, "mergefront", SimArguments(options, report.play), report.jobs)
            .Play(
                runs, [&report](const SimPool::Finished& finished) { Record(finished, report); },
                [&bar](int done) { bar.Show(done); }, [&interrupt] { return interrupt.Requested(); });
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.cpuSeconds = ChildrenCpuSeconds() - cpuBefore;
    return complete;
}

}  // namespace

BalanceCommand::BalanceCommand(BalanceOptions options) : options(std::move(options)) {}

std::optional<int> BalanceCommand::Refusal() {
    const std::unique_ptr<GameContent> content = LoadContentFor("balance");
    if (!content) return kExitBadInput;
    const int levelCount = static_cast<int>(content->levels.size());
    const LevelSpan span = ParseSpan(options.levels, levelCount);
    firstLevel = span.first;
    lastLevel = span.last;
    // With 40 levels, "30-45" is refused here; the command line could not tell, as it parses
    // without loading the content.
    if (span.last > levelCount) {
        std::fprintf(stderr,
                     "mergefront balance: --levels %s goes past the content, which has levels 1 to %d\n",
                     options.levels.c_str(), levelCount);
        return kExitBadInput;
    }

    // Asked before any simulation, so that an unusable path does not come to light only after all
    // the runs.
    for (const auto& [path, what] : Outputs(options)) {
        if (const auto problem = OutputFile::Problem(path)) {
            std::fprintf(stderr, "mergefront balance: cannot write the %s file: %s\n", what,
                         problem->c_str());
            return kExitBadInput;
        }
    }
    return std::nullopt;
}

int BalanceCommand::Work() {
    const LevelSpan span{firstLevel, lastLevel};
    const std::vector<SimPool::Run> runs = Runs(span, options.seeds, options.campaign);
    std::vector<BalanceReport> reports;
    for (const std::string& bot : options.bots) {
        // The reference holds for this pass only: the next emplace_back may move the reports.
        BalanceReport& report = reports.emplace_back();
        report.play = options.play;
        // SimArguments takes the bot from report.play, so the name has to be set before PlayAll.
        report.play.bot = bot;
        report.campaign = options.campaign;
        report.seeds = options.seeds;
        // No more simulators than runs: 8 jobs for 3 runs become 3.
        report.jobs =
            static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(options.jobs), runs.size()));
        for (int level = span.first; level <= span.last; ++level) report.levels.emplace_back(level);
        if (!PlayAll(options, runs, report)) {
            std::fprintf(stderr, "mergefront balance: interrupted before the end; no table written\n");
            return kExitRunFailed;
        }
        std::fputs(report.Table().c_str(), stdout);
    }

    const bool jsonWritten = WriteOutput(options.jsonFile, BalanceReport::Json(reports));
    // WriteOutput stands before the && so that the SVG is still written when the JSON could not
    // be.
    const bool written = WriteOutput(options.svgFile, BalanceChart::Svg(reports)) && jsonWritten;
    int errors = 0;
    for (const BalanceReport& report : reports) errors += report.Errors();
    // Tested after the output is written, so a few failed runs do not cost the results of the
    // others, yet the exit code still reports them.
    if (errors > 0) {
        std::fprintf(stderr,
                     "mergefront balance: %d run(s) failed; the table shows the lowest seed of each level\n",
                     errors);
        return kExitRunFailed;
    }
    return written ? kExitSuccess : kExitRunFailed;
}

}  // namespace app
