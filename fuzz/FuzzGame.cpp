#include "fuzz/FuzzGame.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/content/GameContent.h"
#include "game/sim/SimRunner.h"

namespace {

// Three times the longest authored level (they end within two simulated minutes): a level that never
// ends is stopped by the game's own guard, whatever the machine's load.
constexpr double kLevelGuardSeconds = 360.0;
// Bounds the memory of the played-content set over a long run.
constexpr std::size_t kMaxRemembered = 1'000'000;

SimRunner::Result Run(GameContent& content, SimRunner::Options options,
                      std::unique_ptr<engine::Prefs> store) {
    options.document = false;
    options.maxSeconds = kLevelGuardSeconds;
    return SimRunner(content, std::move(options)).Run(std::move(store));
}

void CheckPlayed(const SimRunner::Result& result, const char* what) {
    if (result.exitCode == 0) return;
    FuzzGame::Fault(std::string(what) + " did not play to its end: " + result.error);
}

// True the first time `documents` are seen: identical content has already been played.
bool FirstTime(const ContentDocuments& documents, std::uint64_t& hash) {
    static std::unordered_set<std::uint64_t> played;
    std::string all;
    for (const char* file : ContentDocuments::kFiles)
        all += documents.Get(file).dump(-1, ' ', false, Json::error_handler_t::replace);
    hash = std::hash<std::string>{}(all);
    if (played.size() >= kMaxRemembered) played.clear();
    return played.insert(hash).second;
}

void PlayOneLevel(GameContent& content, std::uint64_t choice) {
    SimRunner::Options options;
    options.level = static_cast<int>(choice % content.levels.size()) + 1;
    options.seed = choice;
    options.bot = choice % 2 == 0 ? "greedy" : "random";
    CheckPlayed(Run(content, options, std::make_unique<engine::MemoryPrefs>()),
                "content the checks accepted");
}

}  // namespace

void FuzzGame::Quiet() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
}

const ContentDocuments& FuzzGame::ShippedDocuments() {
    static const ContentDocuments documents = [] {
        std::vector<ContentError> errors;
        ContentDocuments read = ContentDocuments::Read(MERGEFRONT_CONTENT_DIR, errors);
        if (!errors.empty()) Fault("the shipped content does not read: " + errors.front().ToString());
        return read;
    }();
    return documents;
}

std::string FuzzGame::Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void FuzzGame::CheckRejection(const std::vector<ContentError>& errors, const char* what) {
    if (errors.empty()) Fault(std::string(what) + " was refused without a message");
    for (const ContentError& error : errors) {
        if (error.file.empty() || error.message.empty())
            Fault(std::string(what) +
                  " was refused with a message naming no file or rule: " + error.ToString());
    }
}

void FuzzGame::LoadAndPlay(const ContentDocuments& documents, const char* what) {
    std::uint64_t hash = 0;
    if (!FirstTime(documents, hash)) return;
    std::vector<ContentError> errors;
    const std::unique_ptr<GameContent> content = GameContent::FromDocuments(documents, errors);
    if (!content) {
        CheckRejection(errors, what);
        return;
    }
    PlayOneLevel(*content, hash);
}

void FuzzGame::RunOnStore(GameContent& content, std::unique_ptr<engine::Prefs> store, int levels,
                          SimRunner::Outcome outcome) {
    SimRunner::Options options;
    options.levels = levels;
    options.outcome = outcome;
    CheckPlayed(Run(content, options, std::move(store)), "the stored level");
}

void FuzzGame::Fault(const std::string& what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what.c_str());
    std::abort();
}
