/*
 * Plays a number of frames in a hidden window and writes the last picture as a PNG file. Refusal
 * notes the start time, checks the output path and finds the bot, and Work then opens the game,
 * runs the loop, reads the frame and writes it. `start` and `bot` carry over between the two, so
 * Refusal must come first. A bad path or bot name gives kExitBadInput, a failure while drawing or
 * writing gives kExitRunFailed.
 */
#include "app/ShotCommand.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/ExitCode.h"
#include "app/OutputFile.h"
#include "app/TemporarySave.h"
#include "app/WindowedGame.h"
#include "client/loop/PngWriter.h"
#include "client/loop/ProcessMemory.h"
#include "engine/log/Log.h"
#include "game/bot/Bot.h"
#include "game/bot/BotDriver.h"

namespace app {

ShotCommand::ShotCommand(ShotOptions options) : options(std::move(options)) {}

ShotCommand::~ShotCommand() = default;

std::optional<int> ShotCommand::Refusal() {
    // Taken here and not in Work, so that the measured time includes the checks below.
    start = client::GameLoop::Clock::now();
    if (const auto problem = OutputFile::Problem(options.out)) {
        std::fprintf(stderr, "mergefront shot: cannot write the PNG file: %s\n", problem->c_str());
        return kExitBadInput;
    }
    if (!options.bot.empty()) {
        bot = Bot::Named(options.bot);
        if (!bot) {
            std::fprintf(stderr, "mergefront shot: there is no bot named '%s' (greedy or random)\n",
                         options.bot.c_str());
            return kExitBadInput;
        }
    }
    return std::nullopt;
}

int ShotCommand::Work() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    // Declared before `game`, so it is destroyed after it and the temporary save outlives the game
    // that plays on it.
    TemporarySave temporary("mergefront-shot");
    WindowedGame::Setup setup;
    setup.command = "shot";
    setup.window = options.window;
    setup.visible = false;
    setup.vsync = false;
    setup.audio = options.audio;
    setup.seed = options.seed;
    // A fresh save unless one is named, so a shot shows the same moment wherever it is taken.
    setup.savePath = options.saveFile.empty() ? temporary.Path() : options.saveFile;
    if (setup.savePath.empty()) {
        std::fprintf(stderr, "mergefront shot: cannot create a temporary save file\n");
        return kExitRunFailed;
    }
    int exitCode = kExitSuccess;
    const auto game = WindowedGame::Open(setup, exitCode);
    if (!game) return exitCode;
    // The bot is moved into the driver, so a second call of Work would play without one.
    if (bot) game->SetBot(std::make_unique<BotDriver>(std::move(bot)));

    client::GameLoop::Options loop;
    loop.frames = options.frames;
    // The picture takes its size from the window options even though the window is not shown.
    loop.offscreenSize = {options.window.width, options.window.height};
    loop.stepPerFrame = true;
    loop.measure = options.stats;
    loop.start = start;
    try {
        const client::GameLoop::Result result = game->Run(loop);
        // Printed before the check for OpenGL errors, so the measurements appear even when the
        // shot then fails.
        if (options.stats)
            std::printf("%s\n", game->Stats().Report(client::ProcessMemory::PeakResidentKb()).c_str());
        // Unlike in `play`, a drawing error fails the command: the picture is the whole result,
        // and none is written from a frame that may be wrong.
        if (result.glErrors > 0) {
            std::fprintf(stderr, "mergefront shot: %d OpenGL error(s) while drawing\n", result.glErrors);
            return kExitRunFailed;
        }
        std::vector<std::uint8_t> pixels;
        const glm::ivec2 size = game->ReadFrame(pixels);
        // The picture is encoded in memory first, so an exception from the encoder comes before
        // the output file is touched.
        if (const auto problem = OutputFile::Write(options.out, client::PngWriter::Encode(size, pixels))) {
            std::fprintf(stderr, "mergefront shot: %s\n", problem->c_str());
            return kExitRunFailed;
        }
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "mergefront shot: %s\n", e.what());
        return kExitRunFailed;
    }
    return kExitSuccess;
}

}  // namespace app
