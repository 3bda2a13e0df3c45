#include "app/SimCommand.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/ContentLoader.h"
#include "app/ExitCode.h"
#include "app/InterruptWatch.h"
#include "app/OutputFile.h"
#include "app/SavePath.h"
#include "app/TemporarySave.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"

namespace app {

namespace {

// The files the run writes, checked before it starts: the log and the analytics trail are appended to,
// the analytics one line at a time, which only a regular file keeps whole.
std::optional<std::string> OutputProblem(const SimOptions& options) {
    if (!options.logFile.empty()) {
        if (auto problem = OutputFile::Problem(options.logFile))
            return "cannot write the log file: " + *problem;
    }
    if (options.analyticsFile.empty()) return std::nullopt;
    if (auto problem = OutputFile::Problem(options.analyticsFile))
        return "cannot write the analytics file: " + *problem;
    std::error_code error;
    const auto status = std::filesystem::status(options.analyticsFile, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "the analytics file " + options.analyticsFile +
               " is no regular file; its lines are appended to one";
    return std::nullopt;
}

void PrintSummary(const SimRunner::Summary& summary, std::uint64_t seed) {
    std::printf("mergefront sim: %d level(s) played with seed %llu: %d won, %d failed\n",
                summary.won + summary.failed, static_cast<unsigned long long>(seed), summary.won,
                summary.failed);
    std::printf("at the end: %d coins, %d trophies, rank %d\n", summary.coins, summary.trophies,
                summary.rank);
}

}  // namespace

SimCommand::SimCommand(SimOptions options) : options(std::move(options)) {}

SimCommand::~SimCommand() = default;

std::optional<int> SimCommand::Refusal() {
    if (const std::optional<std::string> problem = OutputProblem(options)) {
        std::fprintf(stderr, "mergefront sim: %s\n", problem->c_str());
        return kExitBadInput;
    }
    content = LoadContentFor("sim");
    if (!content) return kExitBadInput;
    const std::size_t levelCount = content->levels.size();
    for (const auto& [flag, number] :
         {std::pair{"--level", options.level}, {"--until-level", options.untilLevel}}) {
        if (number > 0 && static_cast<std::size_t>(number) > levelCount) {
            std::fprintf(stderr,
                         "mergefront sim: %s %d is not a level of the content, which has levels 1 to %zu\n",
                         flag, number, levelCount);
            return kExitBadInput;
        }
    }
    return std::nullopt;
}

int SimCommand::Work() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "mergefront sim: cannot write the log file %s\n", options.logFile.c_str());
        return kExitBadInput;
    }

    // Declared first so that it outlives the temporary save: an interrupt waits for its removal.
    InterruptWatch interrupt;
    TemporarySave temporary("mergefront-sim");
    const std::string savePath = options.saveFile.empty() ? temporary.Path() : options.saveFile;
    if (savePath.empty()) {
        std::fprintf(stderr, "mergefront sim: cannot create a temporary save file\n");
        return kExitRunFailed;
    }

    SimRunner::Options run;
    run.levels = options.levels;
    run.level = options.level;
    run.untilLevel = options.untilLevel;
    run.seed = options.seed;
    run.maxSeconds = options.maxSeconds;
    run.bot = options.play.bot;
    run.buyContinues = options.play.continues == "affordable";
    run.buyUpgrades = options.play.upgrades == "greedy";
    run.usePowers = options.play.powers == "sometimes";
    run.hurry = options.play.hurry;
    run.document = options.json;
    run.analyticsFile = options.analyticsFile;
    // Asked every simulated frame; a system call each time was a visible share of a run, and a
    // Ctrl-C that waits 64 frames (a fraction of a millisecond) still stops at once to the eye.
    run.stopRequested = [&interrupt, frame = 0u]() mutable {
        return ++frame % 64 == 0 && interrupt.Requested();
    };
    std::unique_ptr<engine::SqlitePrefs> save = OpenSave("sim", savePath);
    if (!save) return kExitRunFailed;
    SimRunner::Result result = SimRunner(*content, run).Run(std::move(save));
    const std::string logFailure = engine::Log::FileFailure();
    engine::Log::SetFile("");
    if (!logFailure.empty() && result.exitCode == 0) {
        result.exitCode = kExitRunFailed;
        result.error = "the log did not reach " + options.logFile + ": " + logFailure;
    }

    // What was played is told even when the run fails, so a hang shows how far it got.
    if (options.json)
        std::printf("%s\n", result.document.dump(2).c_str());
    else
        PrintSummary(result.summary, options.seed);
    if (result.exitCode != 0) {
        std::fprintf(stderr, "mergefront sim: %s\n", result.error.c_str());
        return result.exitCode;
    }
    return kExitSuccess;
}

}  // namespace app
