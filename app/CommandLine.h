#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

class Command;

struct WindowSize {
    int width = 540;
    int height = 960;
};

struct PlayOptions {
    WindowSize window;
    std::string saveFile;
    bool debug = false;
    bool stats = false;
};

// How the bot plays: the same choices for `sim` and `balance`.
struct BotOptions {
    std::string bot = "greedy";        // or "random"
    std::string continues = "never";   // or "affordable"
    std::string upgrades = "greedy";   // or "never"
    std::string powers = "sometimes";  // or "never"
    bool hurry = false;
};

struct SimOptions {
    BotOptions play;
    int levels = 1;
    int level = 0;       // 0: continue from the stored level
    int untilLevel = 0;  // 0: play every one of `levels`
    std::uint64_t seed = 1;
    std::string saveFile;
    std::string logFile;
    std::string analyticsFile;
    bool json = false;
    double maxSeconds = 3600.0;
};

struct BalanceOptions {
    std::string levels;  // "A-B" or "A"; empty: every level of the content
    int seeds = 200;
    int jobs = 1;
    BotOptions play;  // its bot unused: each of `bots` plays in turn
    std::vector<std::string> bots{"greedy"};
    // Each seed plays the levels in order on one save, as a player does, instead of each level alone.
    bool campaign = false;
    double maxSeconds = 3600.0;
    std::string jsonFile;
    std::string svgFile;
};

struct ShotOptions {
    int frames = 240;
    std::string out;
    std::uint64_t seed = 1;
    WindowSize window;
    std::string saveFile;
    std::string bot;
    bool stats = false;
    bool audio = false;  // through SDL's audio driver, e.g. its disk driver for tests
};

struct ReportOptions {
    std::string file;
};

struct ValidateOptions {
    std::string contentDir;
    bool play = false;  // also play every level once with the bot
};

struct RosterOptions {
    bool exportRecords = true;
    std::string file;
    std::string contentDir;
};

// The options of the command a command line names.
using CommandOptions = std::variant<PlayOptions, SimOptions, BalanceOptions, ShotOptions, ValidateOptions,
                                    ReportOptions, RosterOptions>;

// Reads argv into the options of the command it names (play when it names none). Nothing after
// --help, or after a refusal with its message on stderr; `exitCode` then tells which.
std::optional<CommandOptions> Parse(int argc, char** argv, int& exitCode);

// The command that `options` are for, to be checked and then run.
std::unique_ptr<Command> CommandFor(CommandOptions options);

// Parses argv, checks the chosen command and runs it; returns the process exit code.
int Run(int argc, char** argv);

}  // namespace app
