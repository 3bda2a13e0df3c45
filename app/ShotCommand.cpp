#include "app/ShotCommand.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/ExitCode.h"
#include "app/TemporarySave.h"
#include "app/WindowedGame.h"
#include "client/gl/RenderTarget.h"
#include "client/loop/PngWriter.h"
#include "client/loop/ProcessMemory.h"
#include "engine/log/Log.h"

namespace app {

namespace {

constexpr int kSamples = 1;

}  // namespace

int RunShot(const ShotOptions& options) {
    const auto start = client::GameLoop::Clock::now();
    if (!options.bot.empty()) {
        std::fprintf(stderr, "mergefront shot: the bot is not available yet\n");
        return kExitBadInput;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    TemporarySave temporary("mergefront-shot");
    WindowedGame::Setup setup;
    setup.command = "shot";
    setup.window = options.window;
    setup.visible = false;
    setup.vsync = false;
    setup.audio = false;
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

    try {
        client::RenderTarget target({options.window.width, options.window.height}, kSamples);
        client::GameLoop::Options loop;
        loop.frames = options.frames;
        loop.stepPerFrame = true;
        loop.measure = options.stats;
        loop.start = start;
        const client::GameLoop::Result result = game->Run(loop, &target);
        if (options.stats)
            std::printf("%s\n", game->Stats().Report(client::ProcessMemory::PeakResidentKb()).c_str());
        if (result.glErrors > 0) {
            std::fprintf(stderr, "mergefront shot: %d OpenGL error(s) while drawing\n", result.glErrors);
            return kExitRunFailed;
        }
        std::vector<std::uint8_t> pixels;
        target.ReadPixels(pixels);
        client::PngWriter::Write(options.out, target.Size(), pixels);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "mergefront shot: %s\n", e.what());
        return kExitRunFailed;
    }
    return kExitSuccess;
}

}  // namespace app
