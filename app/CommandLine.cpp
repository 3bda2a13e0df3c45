/*
 * Turns argv into one filled options struct and hands it to the matching command. Run binds each
 * CLI11 option to a field of a local struct, so parsing writes straight into those structs and a
 * default stands wherever an option is left out. Parsing is complete before a command starts, and
 * that command's return value becomes the result of Run.
 */
#include "app/CommandLine.h"

#include <regex>

#include <CLI/CLI.hpp>

#include "app/PlayCommand.h"
#include "app/RosterCommand.h"
#include "app/ShotCommand.h"
#include "app/SimCommand.h"
#include "app/ValidateCommand.h"

namespace app {

namespace {

// CLI11 has a separate exit code for each kind of parse error; Run folds them into this one, which
// equals kExitBadInput in ExitCode.h.
constexpr int kExitBadUsage = 2;

// "WxH" -> a window size; CLI11 reports anything else as a usage error.
CLI::Option* AddWindowOption(CLI::App& command, WindowSize& size) {
    // The callback keeps `size` by reference and runs during the parse, so the caller's struct
    // must still be alive then.
    return command
        .add_option_function<std::string>(
            "--window",
            [&size](const std::string& text) {
                // The whole text must match: "540x960" gives 540 and 960, while "5x960" and
                // "540X960" are refused. Five digits at most means std::stoi sees no more than
                // 99999 and cannot overflow.
                static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
                std::smatch m;
                if (!std::regex_match(text, m, pattern)) {
                    throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, for example 540x960");
                }
                size.width = std::stoi(m[1]);
                size.height = std::stoi(m[2]);
            },
            "window size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH");
}

}  // namespace

int Run(int argc, char** argv) {
    CLI::App cli{"Mergefront: a turn-based merge-and-battle strategy game"};
    // Zero is allowed so that a bare call falls through to play, and at most one keeps the tests
    // after the parse exclusive.
    cli.require_subcommand(0, 1);

    PlayOptions play;
    CLI::App* playCmd = cli.add_subcommand("play", "play the game in a window (the default)");
    AddWindowOption(*playCmd, play.window);
    playCmd->add_option("--save", play.saveFile, "save file (default ~/.local/share/mergefront/prefs.db)");
    playCmd->add_flag("--debug", play.debug, "enable the debug keys (C wins, F fails the level)");
    playCmd->add_flag("--stats", play.stats, "print start-up and frame time figures at exit");

    SimOptions sim;
    CLI::App* simCmd = cli.add_subcommand("sim", "play the game headless with a bot");
    simCmd->add_option("--bot", sim.bot, "the bot that plays: greedy or random")
        ->check(CLI::IsMember({"greedy", "random"}));
    simCmd->add_option("--levels", sim.levels, "how many levels to play")->check(CLI::PositiveNumber);
    // Zero is refused here, so "continue from the stored level" is reached only by leaving the
    // option out.
    simCmd->add_option("--level", sim.level, "start at this level number")->check(CLI::PositiveNumber);
    simCmd->add_option("--seed", sim.seed, "random seed");
    simCmd->add_option("--save", sim.saveFile, "save file (default: a fresh temporary file)");
    simCmd->add_option("--log", sim.logFile, "write the log to this file");
    simCmd->add_flag("--json", sim.json, "print one JSON document describing the run");
    simCmd->add_option("--max-seconds", sim.maxSeconds, "cap on simulated seconds")
        ->check(CLI::PositiveNumber);

    ShotOptions shot;
    CLI::App* shotCmd = cli.add_subcommand("shot", "render frames off-screen and write the last as a PNG");
    shotCmd->add_option("--frames", shot.frames, "frames to run")->check(CLI::PositiveNumber);
    shotCmd->add_option("--out", shot.out, "PNG file to write")->required();
    shotCmd->add_option("--seed", shot.seed, "random seed");
    AddWindowOption(*shotCmd, shot.window);
    shotCmd->add_option("--save", shot.saveFile, "save file");
    shotCmd->add_option("--bot", shot.bot, "let a bot play while rendering")
        ->check(CLI::IsMember({"greedy", "random"}));
    shotCmd->add_flag("--stats", shot.stats, "print start-up and frame time figures at exit");

    ValidateOptions validate;
    CLI::App* validateCmd = cli.add_subcommand("validate", "check the authored content");
    validateCmd->add_option("dir", validate.contentDir, "content folder (default: the game's own)");

    RosterOptions roster;
    CLI::App* rosterCmd = cli.add_subcommand("roster", "export or import the unit roster records");
    rosterCmd->require_subcommand(1);
    CLI::App* exportCmd = rosterCmd->add_subcommand("export", "write the roster records to FILE");
    exportCmd->add_option("file", roster.file, "JSON file to write")->required();
    CLI::App* importCmd = rosterCmd->add_subcommand("import", "read roster records from FILE");
    // Export and import share this field; only one of the two can be parsed, so neither overwrites
    // the other.
    importCmd->add_option("file", roster.file, "JSON file to read")->required();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A help request also arrives as an exception; exit() prints the text and returns 0 for
        // it, which must stay a success.
        const int code = cli.exit(e);
        return code == 0 ? 0 : kExitBadUsage;
    }

    if (*simCmd) return RunSim(sim);
    if (*shotCmd) return RunShot(shot);
    if (*validateCmd) return RunValidate(validate);
    if (*rosterCmd) {
        // Exactly one of the two subcommands was given, so "not export" means import.
        roster.exportRecords = static_cast<bool>(*exportCmd);
        return RunRoster(roster);
    }
    // Reached by `play` and by no subcommand at all, in which case `play` still holds its
    // defaults.
    return RunPlay(play);
}

}  // namespace app
