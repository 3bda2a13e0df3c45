#include "app/SimCommand.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/ContentDir.h"
#include "app/ExitCode.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"

namespace app {

namespace {

// A save file of its own for a run that names none, gone (with SQLite's side files) at the end.
class TemporarySave {
public:
    TemporarySave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mergefront-sim-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return;
        close(fd);
        path = pattern;
    }
    ~TemporarySave() {
        if (path.empty()) return;
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path + suffix, ignored);
    }
    TemporarySave(const TemporarySave&) = delete;
    TemporarySave& operator=(const TemporarySave&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

}  // namespace

int RunSim(const SimOptions& options) {
    std::vector<ContentError> errors;
    const std::string dir = ResolveContentDir("");
    std::unique_ptr<GameContent> content = GameContent::Load(dir, errors);
    if (!content) {
        std::fprintf(stderr, "mergefront sim: the content in %s is not valid:\n", dir.c_str());
        for (const ContentError& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
        return kExitBadInput;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "mergefront sim: cannot write the log file %s\n", options.logFile.c_str());
        return kExitBadInput;
    }

    TemporarySave temporary;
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
    SimRunner::Result result = SimRunner(*content, run).Run(engine::SqlitePrefs::Open(savePath));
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
