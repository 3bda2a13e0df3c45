/*
 * Plays the game in a window: settles the save path, opens a WindowedGame on it, runs its loop and
 * prints what the run left to report. Failures before or during the loop end the command with an
 * exit code and a message, while the debug and stats options only change what the player may press
 * and what is measured.
 */
#include "app/PlayCommand.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "app/ExitCode.h"
#include "app/SavePath.h"
#include "app/WindowedGame.h"
#include "client/loop/ProcessMemory.h"
#include "engine/input/Key.h"
#include "engine/log/Log.h"
#include "game/level/GridManager.h"

namespace app {

PlayCommand::PlayCommand(PlayOptions options) : options(std::move(options)) {}

std::optional<int> PlayCommand::Refusal() {
    return std::nullopt;
}

int PlayCommand::Work() {
    // Taken before anything else, so that the measured start includes finding the save and opening
    // the window.
    const auto start = client::GameLoop::Clock::now();
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    std::string savePath = options.saveFile;
    if (savePath.empty()) {
        std::string error;
        savePath = DefaultSavePath(error);
        if (savePath.empty()) {
            std::fprintf(stderr, "mergefront play: %s\n", error.c_str());
            return kExitRunFailed;
        }
    }

    WindowedGame::Setup setup;
    setup.command = "play";
    setup.window = options.window;
    setup.savePath = savePath;
    setup.analyticsPath = AnalyticsPathBeside(savePath);
    // A game played by hand is seeded from the clock; the simulation and screenshots take a seed.
    setup.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    int exitCode = kExitSuccess;
    // exitCode starts as success, so a null game relies on Open having stored the failure's code
    // in it.
    const auto game = WindowedGame::Open(setup, exitCode);
    if (!game) return exitCode;
    if (!options.debug) {
        // Without the debug option these two keys are blocked at the input, and GridManager's
        // debugKeys is switched off as well.
        game->input().BlockKey(engine::Key::C);
        game->input().BlockKey(engine::Key::F);
    }
    GridManager::Instance()->debugKeys = options.debug;

    client::GameLoop::Options loop;
    loop.measure = options.stats;
    loop.start = start;
    try {
        const client::GameLoop::Result result = game->Run(loop);
        // OpenGL errors are only a warning here: the game has been played, so the exit code stays
        // 0.
        if (result.glErrors > 0)
            std::fprintf(stderr, "mergefront play: %d OpenGL error(s) while drawing\n", result.glErrors);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "mergefront play: %s\n", e.what());
        return kExitRunFailed;
    }
    if (options.stats)
        std::printf("%s\n", game->Stats().Report(client::ProcessMemory::PeakResidentKb()).c_str());
    return kExitSuccess;
}

}  // namespace app
