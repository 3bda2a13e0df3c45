#include "app/LevelPlaythrough.h"

#include <string>
#include <utility>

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
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    const std::size_t end = errors.find('\n', at);
    return errors.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// What went wrong when the bot played the level, or empty when it ended cleanly.
std::string Fault(const SimPool::Finished& finished) {
    if (finished.exitCode != 0) return "it did not end: " + finished.LastErrorLine();
    const std::string error = FirstErrorLine(finished.errors);
    return error.empty() ? std::string() : "it logged an error: " + error;
}

}  // namespace

LevelPlaythrough::LevelPlaythrough(SimPool::Main main, int jobs) : main(std::move(main)), jobs(jobs) {}

bool LevelPlaythrough::Play(const GameContent& content, std::vector<ContentError>& errors,
                            const std::function<bool()>& stopRequested) {
    std::vector<SimPool::Run> runs;
    const int levels = static_cast<int>(content.levels.size());
    for (int level = 1; level <= levels; ++level) runs.push_back({level, level, 1});
    std::vector<ContentError> found(content.levels.size());
    const bool complete =
        SimPool(main, "mergefront", {}, jobs)
            .Play(
                runs,
                [&](const SimPool::Finished& finished) {
                    const auto index = static_cast<std::size_t>(finished.run.level - 1);
                    if (const std::string fault = Fault(finished); !fault.empty())
                        found[index] = {ContentDocuments::kLevels, JsonFields::Child("/levels", index),
                                        content.levels[index]->name + " does not play: " + fault};
                },
                [](int) {}, stopRequested);
    // In level order, whichever child ended first.
    for (ContentError& error : found)
        if (!error.message.empty()) errors.push_back(std::move(error));
    return complete;
}

}  // namespace app
