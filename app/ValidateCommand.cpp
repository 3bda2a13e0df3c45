#include "app/ValidateCommand.h"

#include <fmt/core.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/ContentDir.h"
#include "app/ContentLoader.h"
#include "app/ExitCode.h"
#include "app/InterruptWatch.h"
#include "app/balance/SimPool.h"
#include "game/content/ContentDocuments.h"
#include "game/content/GameContent.h"
#include "game/content/JsonFields.h"

namespace app {

namespace {

// The first error line the game logged, e.g. "[10:02:03.456] [error] level 'level 3': no navigation
// mesh could be built on its ground"; empty when it logged none.
std::string FirstErrorLine(const std::string& errors) {
    const std::size_t at = errors.find("] [error] ");
    if (at == std::string::npos) return {};
    const std::size_t start = errors.rfind('\n', at);
    const std::size_t end = errors.find('\n', at);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return errors.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// What went wrong when the bot played the level once, or empty when it ended cleanly.
std::string Fault(const SimPool::Finished& finished) {
    if (finished.exitCode != 0) return "it did not end: " + finished.LastErrorLine();
    const std::string error = FirstErrorLine(finished.errors);
    return error.empty() ? std::string() : "it logged an error: " + error;
}

// Plays every level once, headless, by the bot on a fresh save: a child `sim` each, on the content of
// `dir`. Each level that does not end, or logs an error, is added to `errors`. False when interrupted.
bool PlayEveryLevel(const std::string& dir, const GameContent& content, std::vector<ContentError>& errors) {
    std::vector<SimPool::Run> runs;
    const int levels = static_cast<int>(content.levels.size());
    for (int level = 1; level <= levels; ++level) runs.push_back({level, level, 1});
    const auto onThisContent = [dir](int argc, char** argv) {
        // In the child only: it reads the content being validated.
        setenv("MERGEFRONT_CONTENT", dir.c_str(), 1);
        return Run(argc, argv);
    };
    const int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    InterruptWatch interrupt;
    return SimPool(onThisContent, "mergefront", {}, jobs)
        .Play(
            runs,
            [&](const SimPool::Finished& finished) {
                const std::string fault = Fault(finished);
                const auto index = static_cast<std::size_t>(finished.run.level - 1);
                if (!fault.empty())
                    errors.push_back({ContentDocuments::kLevels, JsonFields::Child("/levels", index),
                                      content.levels[index]->name + " does not play: " + fault});
            },
            [](int) {}, [&interrupt] { return interrupt.Requested(); });
}

}  // namespace

int RunValidate(const ValidateOptions& options) {
    const std::string dir = ResolveContentDir(options.contentDir);
    std::vector<ContentError> errors;
    const auto content = GameContent::Load(dir, errors);
    if (!content) {
        PrintContentErrors(stdout, errors);
        return kExitBadInput;
    }
    if (options.play) {
        if (!PlayEveryLevel(dir, *content, errors)) {
            fmt::print(stderr, "mergefront validate: interrupted before every level was played\n");
            return kExitRunFailed;
        }
        if (!errors.empty()) {
            PrintContentErrors(stdout, errors);
            return kExitBadInput;
        }
    }
    fmt::print(
        "{}: content is valid ({} unit types, {} levels, {} boards, {} level templates, {} pieces, "
        "{} formations, {} draw tables){}\n",
        dir, content->roster.size(), content->levels.size(), content->boards.size(),
        content->levelTemplates.size(), content->pieces.size(), content->formations.forms.size(),
        content->drawTables.size(), options.play ? "; every level plays to its end" : "");
    return kExitSuccess;
}

}  // namespace app
