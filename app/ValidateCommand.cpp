/*
 * Loads the content of a directory, prints the errors found and, with the play option, has the
 * levels played before the content is called valid. Work goes in a fixed order: the load, which
 * ends the command when it gives no content, then the play-through, which adds to the same error
 * list, then the summary line. Errors end in kExitBadInput, an interrupt in kExitRunFailed.
 */
#include "app/ValidateCommand.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ContentDir.h"
#include "app/ContentLoader.h"
#include "app/ExitCode.h"
#include "app/InterruptWatch.h"
#include "app/LevelPlaythrough.h"
#include "game/content/GameContent.h"

namespace app {

namespace {

// Plays every level on the content of `dir`; false when interrupted.
bool PlayEveryLevel(const std::string& dir, const GameContent& content, std::vector<ContentError>& errors) {
    const auto onThisContent = [dir](int argc, char** argv) {
        // In the child only: it reads the content being validated.
        setenv("MERGEFRONT_CONTENT", dir.c_str(), 1);
        return Run(argc, argv);
    };
    // hardware_concurrency may return 0 when the count is unknown; the lower bound of 1u keeps at
    // least one job.
    const int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    InterruptWatch interrupt;
    return LevelPlaythrough(onThisContent, jobs).Play(content, errors, [&interrupt] {
        return interrupt.Requested();
    });
}

}  // namespace

ValidateCommand::ValidateCommand(ValidateOptions options) : options(std::move(options)) {}

std::optional<int> ValidateCommand::Refusal() {
    return std::nullopt;
}

int ValidateCommand::Work() {
    const std::string dir = ResolveContentDir(options.contentDir);
    std::vector<ContentError> errors;
    const auto content = GameContent::Load(dir, errors);
    if (!content) {
        PrintContentErrors(stdout, errors);
        return kExitBadInput;
    }
    if (options.play) {
        // A false result stands for an interrupt alone. Errors gathered up to then are not
        // printed.
        if (!PlayEveryLevel(dir, *content, errors)) {
            fmt::print(stderr, "mergefront validate: interrupted before every level was played\n");
            return kExitRunFailed;
        }
        // Broken levels do not show in the result of PlayEveryLevel, so the list has to be looked
        // at even after a true one.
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
