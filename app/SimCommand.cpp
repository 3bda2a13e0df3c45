#include "app/SimCommand.h"

#include <cstdio>
#include <string>

#include "app/ContentLoader.h"
#include "app/ExitCode.h"
#include "app/SavePath.h"
#include "app/TemporarySave.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"

namespace app {

int RunSim(const SimOptions& options) {
    std::unique_ptr<GameContent> content = LoadContentFor("sim");
    if (!content) return kExitBadInput;
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "mergefront sim: cannot write the log file %s\n", options.logFile.c_str());
        return kExitBadInput;
    }

    TemporarySave temporary("mergefront-sim");
    const std::string savePath = options.saveFile.empty() ? temporary.Path() : options.saveFile;
    if (savePath.empty()) {
        std::fprintf(stderr, "mergefront sim: cannot create a temporary save file\n");
        return kExitRunFailed;
    }

    SimRunner::Options run;
    run.levels = options.levels;
    run.level = options.level;
    run.seed = options.seed;
    run.maxSeconds = options.maxSeconds;
    run.bot = options.bot;
    std::unique_ptr<engine::SqlitePrefs> save = OpenSave("sim", savePath);
    if (!save) return kExitRunFailed;
    SimRunner::Result result = SimRunner(*content, run).Run(std::move(save));
    engine::Log::SetFile("");

    if (options.json) std::printf("%s\n", result.document.dump(2).c_str());
    if (result.exitCode != 0) {
        std::fprintf(stderr, "mergefront sim: %s\n", result.error.c_str());
        return result.exitCode;
    }
    if (!options.json)
        std::printf("mergefront sim: %zu level(s) played, seed %llu\n", result.document["levels"].size(),
                    static_cast<unsigned long long>(options.seed));
    return kExitSuccess;
}

}  // namespace app
