#include "fuzz/FuzzGame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/nav/GroundOutline.h"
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

// Every ground accepted is a simple outline: one that crosses itself gets no navigation mesh.
void CheckGroundsSimple(const GameContent& content) {
    for (const LevelTemplateDef& level : content.levelTemplates) {
        if (const std::string fault = engine::nav::TriangulateOutline(level.ground).error; !fault.empty())
            FuzzGame::Fault("content the checks accepted has a ground outline that " + fault +
                            " (level template " + level.name + ")");
    }
}

// The object keys of `value` and below, as (object, key) pairs, but for the free keys of the picture
// catalog, where any id is allowed.
void CollectKeys(Json& value, const std::string& pointer, std::vector<std::pair<Json*, std::string>>& keys) {
    if (value.is_array()) {
        for (Json& element : value) CollectKeys(element, pointer + "/*", keys);
        return;
    }
    if (!value.is_object()) return;
    const bool free = pointer == "pictures.json/pictures";
    for (auto& [key, member] : value.items()) {
        if (!free) keys.emplace_back(&value, key);
        CollectKeys(member, pointer + "/" + key, keys);
    }
}

// A key with its case changed is no longer a key the game reads: accepted content with one key
// recased, picked by `choice`, must be refused, naming that key.
void CheckRecasedKeyRefused(const ContentDocuments& documents, std::uint64_t choice) {
    ContentDocuments recased = documents;
    std::vector<std::pair<Json*, std::string>> keys;
    for (const char* file : ContentDocuments::kFiles) CollectKeys(recased.Get(file), file, keys);
    if (keys.empty()) return;
    auto& [object, key] = keys[choice % keys.size()];
    std::string changed = key;
    for (char& c : changed)
        c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c)
                                                                          : std::toupper(c));
    if (changed == key || object->contains(changed)) return;
    (*object)[changed] = std::move((*object)[key]);
    object->erase(key);
    std::vector<ContentError> errors;
    if (GameContent::FromDocuments(recased, errors))
        FuzzGame::Fault("content with the key \"" + key + "\" written \"" + changed + "\" was accepted");
    const bool named = std::any_of(errors.begin(), errors.end(), [&](const ContentError& error) {
        return error.message.find("unknown key " + JsonDocument::QuoteText(changed)) != std::string::npos;
    });
    if (!named)
        FuzzGame::Fault("the recased key \"" + changed +
                        "\" was refused without naming it: " + errors.front().ToString());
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

void PlayLevel(GameContent& content, int level, std::uint64_t choice) {
    SimRunner::Options options;
    options.level = level;
    options.seed = choice;
    options.bot = choice % 2 == 0 ? "greedy" : "random";
    const engine::LogCapture log;
    CheckPlayed(Run(content, options, std::make_unique<engine::MemoryPrefs>()),
                "content the checks accepted");
    // An error line while accepted content plays is a rule the checks are missing; the event trail's
    // lines are logged at the error level but are no fault.
    for (const engine::LogCapture::Line& line : log.Entries()) {
        if (line.level == engine::LogLevel::Error && !line.trail)
            FuzzGame::Fault("content the checks accepted logged an error while played: " + line.text);
    }
}

// One level chosen by `choice`, and the first scripted level too: what validates plays.
void PlayOneLevel(GameContent& content, std::uint64_t choice) {
    const int chosen = static_cast<int>(choice % content.levels.size()) + 1;
    PlayLevel(content, chosen, choice);
    if (!content.tutorials.empty() && content.tutorials.front().levelNumber != chosen)
        PlayLevel(content, content.tutorials.front().levelNumber, choice);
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
    CheckGroundsSimple(*content);
    CheckRecasedKeyRefused(documents, hash);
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
