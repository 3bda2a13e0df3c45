/*
 * Turns argv into a command and runs it. Parse describes the whole command line to CLI11, with the
 * options bound to local structs that hold the defaults, and returns the struct of the chosen
 * subcommand as a variant. CommandFor maps that struct to its command through the Made overloads,
 * and Run joins the steps, calling Check before the command's own Run. Parsing tests the form and
 * range of values; what depends on the content is left to Check.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>

#include <CLI/CLI.hpp>

#include "app/BalanceCommand.h"
#include "app/Command.h"
#include "app/ExitCode.h"
#include "app/OptionChecks.h"
#include "app/PlayCommand.h"
#include "app/ReportCommand.h"
#include "app/RosterCommand.h"
#include "app/ShotCommand.h"
#include "app/SimCommand.h"
#include "app/ValidateCommand.h"

namespace app {

namespace {

// Bounds that keep a typo from asking for days of work or a window no display can hold.
constexpr int kMaxLevels = 100'000;
constexpr int kMaxFrames = 1'000'000;
constexpr double kMaxLevelSeconds = 86'400.0;
constexpr int kMaxSeeds = 1'000'000;
constexpr int kMaxJobs = 1024;
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 4096;

// Starts at 1, so a default of 0, as sim.level and sim.untilLevel have, cannot be typed and keeps
// its meaning of "not given".
CLI::Validator Count(int max) {
    return OptionChecks::WholeNumber(1, static_cast<std::uint64_t>(max));
}

// Zero is a valid seed, unlike a count, and the full 64-bit range is open.
CLI::Validator AnySeed() {
    return OptionChecks::WholeNumber(0, std::numeric_limits<std::uint64_t>::max());
}

// "WxH" -> a window size; the check has made sure both sides are numbers in range.
CLI::Option* AddWindowOption(CLI::App& command, WindowSize& size) {
    // The callback keeps a reference to `size`, which must therefore outlive the parse. The
    // default in the help text is written by hand and has to be changed together with WindowSize.
    return command
        .add_option_function<std::string>(
            "--window",
            [&size](const std::string& text) {
                // stoi stops at the first character that is not a digit, so "540x960" gives 540
                // here, and the text after the x gives 960.
                size.width = std::stoi(text);
                size.height = std::stoi(text.substr(text.find('x') + 1));
            },
            "window size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH")
        ->check(OptionChecks::WindowSize(kMinWindowSide, kMaxWindowSide));
}

// The bot's choices but the bot itself; the defaults show in the help, since `balance` passes them
// on to `sim`.
void AddBotOptions(CLI::App& command, BotOptions& play) {
    // `sim` and `balance` both register these options here, so a value that `balance` accepts is
    // also accepted by the simulators it passes it to. A new choice belongs in the list here; a
    // new option must also be added to SimArguments in BalanceCommand.cpp to reach them.
    command
        .add_option("--continue", play.continues,
                    "on the fail screen: never buy a continue, or buy one whenever the coins cover it")
        ->check(CLI::IsMember({"never", "affordable"}))
        ->capture_default_str();
    command
        .add_option("--upgrades", play.upgrades,
                    "on the map: never buy upgrades, or buy the cheapest affordable ones before each level")
        ->check(CLI::IsMember({"never", "greedy"}))
        ->capture_default_str();
    command.add_option("--powers", play.powers, "on the player's turn: never use a power, or sometimes")
        ->check(CLI::IsMember({"never", "sometimes"}))
        ->capture_default_str();
    command.add_flag("--hurry", play.hurry,
                     "leave result screens as soon as their buttons are live, without watching the counters");
}

// "mergefront" and the subcommands named so far, as every message of the program starts.
std::string CommandName(const CLI::App& cli) {
    std::string name = "mergefront";
    // Without arguments, get_subcommands lists those met while parsing, not those defined. Each
    // turn goes one level down, so "roster export" gives "mergefront roster export".
    for (const CLI::App* command = &cli; !command->get_subcommands().empty();) {
        command = command->get_subcommands().front();
        name += " " + command->get_name();
    }
    return name;
}

// CLI11's own message, under the name of the command it is about.
std::string UnderCommandName(const CLI::App* cli, const CLI::Error& error) {
    // The error is reported on the top-level app, so the subcommand's name has to be found by
    // CommandName.
    return CommandName(*cli) + ": " + CLI::FailureMessage::simple(cli, error);
}

// A flag given twice is most likely a slip in a script, as a repeated option is, which CLI11 refuses.
std::optional<std::string> RepeatedFlag(const CLI::App& command) {
    for (const CLI::Option* option : command.get_options()) {
        // An option's count is of its values, which a list such as "--bot greedy,random" has several of.
        const bool flag = option->get_expected_max() == 0;
        if (flag && option->count() > 1)
            return option->get_name() + " is given " + std::to_string(option->count()) +
                   " times; give it once";
    }
    // Goes down only into subcommands that were named, since flags of the others cannot have been
    // given.
    for (const CLI::App* sub : command.get_subcommands()) {
        if (auto repeated = RepeatedFlag(*sub)) return repeated;
    }
    return std::nullopt;
}

// The command of each kind of options.
std::unique_ptr<Command> Made(PlayOptions&& options) {
    return std::make_unique<PlayCommand>(std::move(options));
}
// The overloads cover each alternative of CommandOptions. A new kind of options needs one too, or
// the visit in CommandFor does not compile.
std::unique_ptr<Command> Made(SimOptions&& options) {
    return std::make_unique<SimCommand>(std::move(options));
}
std::unique_ptr<Command> Made(BalanceOptions&& options) {
    return std::make_unique<BalanceCommand>(std::move(options));
}
std::unique_ptr<Command> Made(ShotOptions&& options) {
    return std::make_unique<ShotCommand>(std::move(options));
}
std::unique_ptr<Command> Made(ValidateOptions&& options) {
    return std::make_unique<ValidateCommand>(std::move(options));
}
std::unique_ptr<Command> Made(ReportOptions&& options) {
    return std::make_unique<ReportCommand>(std::move(options));
}
std::unique_ptr<Command> Made(RosterOptions&& options) {
    return std::make_unique<RosterCommand>(std::move(options));
}

}  // namespace

// Declares the options, parses, then picks the result. An option that was not given leaves the
// default of its struct untouched, and exitCode is set only when nothing is returned.
std::optional<CommandOptions> Parse(int argc, char** argv, int& exitCode) {
    CLI::App cli{"Mergefront: a turn-based merge-and-battle strategy game"};
    // Naming no subcommand is allowed and ends in `play` at the bottom; naming two is refused, so
    // at most one of the tests down there can hold.
    cli.require_subcommand(0, 1);
    cli.failure_message(UnderCommandName);

    // CLI11 keeps references to the fields of this struct and the ones below, so they must stay in
    // place until cli.parse has returned.
    PlayOptions play;
    CLI::App* playCmd = cli.add_subcommand("play", "play the game in a window (the default)");
    AddWindowOption(*playCmd, play.window);
    playCmd->add_option("--save", play.saveFile, "save file (default ~/.local/share/mergefront/prefs.db)")
        ->check(OptionChecks::NonEmpty());
    playCmd->add_flag("--debug", play.debug, "enable the debug keys (C wins, F fails the level)");
    playCmd->add_flag("--stats", play.stats, "print start-up and frame time figures at exit");

    SimOptions sim;
    CLI::App* simCmd = cli.add_subcommand("sim", "play the game headless with a bot");
    simCmd->add_option("--bot", sim.play.bot, "the bot that plays: greedy or random")
        ->check(CLI::IsMember({"greedy", "random"}))
        ->capture_default_str();
    AddBotOptions(*simCmd, sim.play);
    simCmd->add_option("--levels", sim.levels, "how many levels to play")->check(Count(kMaxLevels));
    // The upper bound is merely what an int holds; whether the content has such a level cannot be
    // told while parsing.
    simCmd
        ->add_option("--level", sim.level,
                     "start the save at this level number (one of the content's levels)")
        ->check(Count(std::numeric_limits<int>::max()));
    simCmd
        ->add_option("--until-level", sim.untilLevel,
                     "end the run once the level of this number is won (--levels stays the most played)")
        ->check(Count(std::numeric_limits<int>::max()));
    simCmd->add_option("--seed", sim.seed, "random seed")->check(AnySeed());
    simCmd->add_option("--save", sim.saveFile, "save file (default: a fresh temporary file)")
        ->check(OptionChecks::NonEmpty());
    simCmd->add_option("--log", sim.logFile, "append the log to this file")->check(OptionChecks::NonEmpty());
    simCmd->add_option("--analytics", sim.analyticsFile, "append the analytics events to this NDJSON file")
        ->check(OptionChecks::NonEmpty());
    simCmd->add_flag("--json", sim.json, "print one JSON document describing the run");
    simCmd
        ->add_option("--max-seconds", sim.maxSeconds,
                     "hang guard: a level not ended after this many simulated seconds fails the run")
        ->check(OptionChecks::PositiveUpTo(kMaxLevelSeconds));

    BalanceOptions balance;
    // hardware_concurrency may return 0 when the number is unknown, and max turns that into one
    // job. BalanceCommand lowers the figure again when there are fewer runs than jobs.
    balance.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    CLI::App* balanceCmd = cli.add_subcommand(
        "balance", "play every level many times over all cores and tabulate the win rates");
    // Checks the form and that the numbers fit an int, which ParseSpan relies on when it calls
    // stoi. The last level is compared with the content in BalanceCommand::Refusal.
    balanceCmd->add_option("--levels", balance.levels, "the levels to play, FIRST-LAST (default: all)")
        ->check(OptionChecks::Span(1, std::numeric_limits<int>::max()));
    balanceCmd->add_option("--seeds", balance.seeds, "runs per level, on seeds 1 to N")
        ->check(Count(kMaxSeeds))
        ->capture_default_str();
    balanceCmd
        ->add_option("--jobs", balance.jobs, "simulators running at once (default: the number of cores)")
        ->check(Count(kMaxJobs));
    // The delimiter splits "greedy,random" into two values, each checked by itself against the
    // list. Values given here replace the default, so "--bot random" plays random alone.
    balanceCmd
        ->add_option("--bot", balance.bots,
                     "the bots that play, one after the other: greedy, random or both as greedy,random")
        ->delimiter(',')
        ->check(CLI::IsMember({"greedy", "random"}))
        ->capture_default_str();
    // Fills all of balance.play but its bot, which Work sets from balance.bots for each report.
    AddBotOptions(*balanceCmd, balance.play);
    balanceCmd->add_flag("--campaign", balance.campaign,
                         "each seed plays the levels in order on one save, retrying what it fails and "
                         "spending what it earns; a level counts its first try (default: each level alone "
                         "on a fresh save)");
    balanceCmd->add_option("--max-seconds", balance.maxSeconds, "hang guard of each run, as in sim")
        ->check(OptionChecks::PositiveUpTo(kMaxLevelSeconds));
    balanceCmd->add_option("--json", balance.jsonFile, "also write the table as JSON to this file")
        ->check(OptionChecks::NonEmpty());
    balanceCmd->add_option("--svg", balance.svgFile, "also write a chart of the win rates to this SVG file")
        ->check(OptionChecks::NonEmpty());

    ShotOptions shot;
    CLI::App* shotCmd = cli.add_subcommand("shot", "render frames off-screen and write the last as a PNG");
    shotCmd->add_option("--frames", shot.frames, "frames to run")->check(Count(kMaxFrames));
    shotCmd->add_option("--out", shot.out, "PNG file to write")->required()->check(OptionChecks::NonEmpty());
    shotCmd->add_option("--seed", shot.seed, "random seed")->check(AnySeed());
    AddWindowOption(*shotCmd, shot.window);
    shotCmd->add_option("--save", shot.saveFile, "save file")->check(OptionChecks::NonEmpty());
    shotCmd->add_option("--bot", shot.bot, "let a bot play while rendering")
        ->check(CLI::IsMember({"greedy", "random"}));
    shotCmd->add_flag("--stats", shot.stats, "print start-up and frame time figures at exit");
    shotCmd->add_flag("--audio", shot.audio, "play the game's audio (silent by default)");

    ValidateOptions validate;
    CLI::App* validateCmd = cli.add_subcommand("validate", "check the authored content");
    // A name without dashes makes this a positional argument, and without required() it may be
    // left out.
    validateCmd->add_option("dir", validate.contentDir, "content folder (default: the game's own)")
        ->check(OptionChecks::NonEmpty());
    validateCmd->add_flag("--play", validate.play,
                          "then let the bot play every level once on a fresh save; report each that does not "
                          "end or logs an error");

    ReportOptions report;
    CLI::App* reportCmd = cli.add_subcommand("report", "print the per-level funnel of an analytics file");
    reportCmd->add_option("file", report.file, "analytics NDJSON file to read")
        ->required()
        ->check(OptionChecks::NonEmpty());

    RosterOptions roster;
    CLI::App* rosterCmd = cli.add_subcommand("roster", "export or import the unit roster records");
    // Exactly one of export and import must follow, so "roster" alone is refused and the choice is
    // settled by looking at export alone.
    rosterCmd->require_subcommand(1);
    CLI::App* exportCmd = rosterCmd->add_subcommand("export", "write the roster records to FILE");
    exportCmd->add_option("file", roster.file, "JSON file to write")
        ->required()
        ->check(OptionChecks::NonEmpty());
    CLI::App* importCmd = rosterCmd->add_subcommand("import", "read roster records from FILE");
    // Shares roster.file with export; the two cannot clash, because only one of them can be named.
    importCmd->add_option("file", roster.file, "JSON file to read")
        ->required()
        ->check(OptionChecks::NonEmpty());

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help, which is not a failure. In both cases exit prints the
        // fitting text, and it returns 0 for help.
        const int code = cli.exit(e);
        // CLI11 has a different code for each kind of error; they are folded into one here, so
        // that scripts see only the program's own exit codes.
        exitCode = code == 0 ? kExitSuccess : kExitBadInput;
        return std::nullopt;
    }
    // Has to follow the parse, which does the counting. CLI11 lets a repeated flag through, so
    // "--debug --debug" gets this far with a count of 2.
    if (const std::optional<std::string> repeated = RepeatedFlag(cli)) {
        std::fprintf(stderr, "%s: %s\n", CommandName(cli).c_str(), repeated->c_str());
        exitCode = kExitBadInput;
        return std::nullopt;
    }

    // A subcommand converts to true when it was named on the command line.
    if (*simCmd) return sim;
    if (*balanceCmd) return balance;
    if (*shotCmd) return shot;
    if (*validateCmd) return validate;
    if (*reportCmd) return report;
    if (*rosterCmd) {
        // False means import, the only other subcommand that can have been named.
        roster.exportRecords = static_cast<bool>(*exportCmd);
        return roster;
    }
    return play;
}

// The variant is passed on as an rvalue, so the strings and lists of the options are moved into
// the command rather than copied.
std::unique_ptr<Command> CommandFor(CommandOptions options) {
    return std::visit([](auto&& chosen) { return Made(std::move(chosen)); }, std::move(options));
}

// Check must come before the command's Run, as a command may settle there what its work needs;
// BalanceCommand finds its level range that way. PlayAll also hands this function to SimPool for
// the simulators, so it has to work with any argv, not only that of the process.
int Run(int argc, char** argv) {
    int exitCode = kExitSuccess;
    std::optional<CommandOptions> options = Parse(argc, argv, exitCode);
    // No options means help was shown or the line was refused; exitCode already tells which.
    if (!options) return exitCode;
    const std::unique_ptr<Command> command = CommandFor(std::move(*options));
    if (const std::optional<int> refused = command->Check()) return *refused;
    return command->Run();
}

}  // namespace app
