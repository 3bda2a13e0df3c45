#include "game/content/RangeValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "game/content/ContentDocuments.h"
#include "game/content/JsonDocument.h"

namespace {

enum class Of { Value, Length };

struct FieldRange {
    const char* file;
    const char* path;  // JSON pointer, every list index written as *
    const char* what;
    double low;
    double high;
    Of of = Of::Value;  // the number there, or the length of the list there
};

// Most limits only keep a number the game can store and add up; those below with a reason are
// set by what the game does with the value.
// Crowd agents: the navigation crowd is built for radii up to 0.6 and hangs on far larger ones; two
// of the largest allowed stand 1.0 apart, so the shortest attack reaches past. Units slower or less
// agile than the minimums can stall short of the castle, whose march ends only within 1 of it.
constexpr double kMaxAgentRadius = 0.5;
constexpr double kMinShootingRange = 1.2;
constexpr double kMinSpeed = 2;
constexpr double kMinAcceleration = 5;
// Boards: pieces are drawn at a cell pitch of 1.6, so a board's spacing must stay near it for
// each block of a piece to land on the cell it is drawn over; with cells at least 1 wide the next
// cell's edge also stays within the neighbour rays' reach of 2. At most 10 x 10 cells, so that a
// board fits a portrait view.
constexpr double kMaxCells = 100;
// The battlefield: the navigation mesh is voxelised at half a unit, so the ground's extent sets
// its memory and build time; ±50 is a 200 x 200 grid, and covers the largest board.
constexpr double kWorld = 50;
constexpr double kMaxCoins = 9'999'999;
constexpr double kMaxStat = 1'000'000;

constexpr std::array kRanges = std::to_array<FieldRange>({
    {"roster.json", "/characters", "unit type count", 1, 32, Of::Length},
    {"roster.json", "/characters/*/id", "id", 0, 999},
    {"roster.json", "/characters/*/sideSprites", "sprite count", 2, 2, Of::Length},
    {"roster.json", "/characters/*/mergeCountRequired", "mergeCountRequired", 0, 100},
    {"roster.json", "/characters/*/defeatReward", "defeatReward", 0, 10'000},
    {"roster.json", "/characters/*/chaseSpeed", "chaseSpeed", kMinSpeed, 10},
    {"roster.json", "/characters/*/shootingRange", "shootingRange", kMinShootingRange, 10},
    {"roster.json", "/characters/*/AttackDelay", "AttackDelay", 0.1, 5},
    {"roster.json", "/characters/*/agentRadius", "agentRadius", 0.2, kMaxAgentRadius},
    {"roster.json", "/characters/*/agentAcceleration", "agentAcceleration", kMinAcceleration, 100},
    {"roster.json", "/characters/*/upgradeData", "level count", 1, 100, Of::Length},
    {"roster.json", "/characters/*/upgradeData/*/upgradeCost", "upgradeCost", 0, kMaxCoins},
    // Block fights end only because every hit takes health away.
    {"roster.json", "/characters/*/upgradeData/*/upgradeHealth", "upgradeHealth", 1, kMaxStat},
    {"roster.json", "/characters/*/upgradeData/*/upgradeDamage", "upgradeDamage", 1, kMaxStat},

    {"boards.json", "/boards", "board count", 1, 100, Of::Length},
    {"boards.json", "/boards/*/columns", "columns", 1, 10},
    {"boards.json", "/boards/*/rows", "rows", 1, 10},
    {"boards.json", "/boards/*/spacing", "spacing", 1.5, 1.7},
    {"boards.json", "/boards/*/cellSize", "cellSize", 1, 1.7},
    {"boards.json", "/boards/*/blockOffset", "blockOffset", 0, 2},
    {"boards.json", "/boards/*/holes", "hole count", 0, kMaxCells - 1, Of::Length},
    {"boards.json", "/boards/*/holes/*", "cell", 0, kMaxCells - 1},
    {"boards.json", "/levelTemplates", "level template count", 1, 100, Of::Length},
    {"boards.json", "/levelTemplates/*/spawnPoint/*", "coordinate", -kWorld, kWorld},
    {"boards.json", "/levelTemplates/*/finalPoint/*", "coordinate", -kWorld, kWorld},
    {"boards.json", "/levelTemplates/*/redFlag/*", "coordinate", -kWorld, kWorld},
    {"boards.json", "/levelTemplates/*/blueFlag/*", "coordinate", -kWorld, kWorld},
    {"boards.json", "/levelTemplates/*/ground", "corner count", 3, 32, Of::Length},
    {"boards.json", "/levelTemplates/*/ground/*/*", "coordinate", -kWorld, kWorld},

    {"pieces.json", "/pieces", "piece count", 1, 100, Of::Length},
    {"pieces.json", "/pieces/*/cells", "block count", 1, 9, Of::Length},
    {"pieces.json", "/pieces/*/cells/*/*", "offset", -3, 3},

    // Formation 0 is the tutorial's; the others are dealt to every other level.
    {"formations.json", "/forms", "formation count", 2, 1000, Of::Length},
    {"formations.json", "/forms/*/dataList", "block count", 0, kMaxCells, Of::Length},
    {"formations.json", "/forms/*/dataList/*/id", "owner", 0, 1},
    {"formations.json", "/forms/*/dataList/*/cellIndex", "cell", 0, kMaxCells - 1},

    {"draws.json", "/tables", "table count", 1, 100, Of::Length},
    {"draws.json", "/tables/*/allCharacters", "unit type count", 1, 32, Of::Length},
    {"draws.json", "/tables/*/container", "row count", 1, 32, Of::Length},
    {"draws.json", "/tables/*/container/*/level", "level", 0, 9999},
    {"draws.json", "/tables/*/container/*/characters", "unit type count", 1, 32, Of::Length},
    {"draws.json", "/tables/*/container/*/probabilities", "bound count", 0, 32, Of::Length},
    {"draws.json", "/tables/*/container/*/probabilities/*", "bound", 0, 100},
    {"draws.json", "/tables/*/container/*/adjuster", "adjuster count", 0, 32, Of::Length},
    {"draws.json", "/tables/*/container/*/adjuster/*", "adjuster", -100, 100},

    {"levels.json", "/levels", "level count", 1, 10'000, Of::Length},
    {"levels.json", "/levels/*/moves", "moves", 1, 50},
    {"levels.json", "/levels/*/reward", "reward", 0, 100'000},
    // The final battle zooms the camera in by 2.
    {"levels.json", "/levels/*/cameraSize", "cameraSize", 4, 30},
    {"levels.json", "/levels/*/aiPlacementProbability/empty", "bound", 0, 100},
    {"levels.json", "/levels/*/aiPlacementProbability/merge", "bound", 0, 100},
    {"levels.json", "/levels/*/aiPlacementProbability/attack", "bound", 0, 100},
    {"levels.json", "/levels/*/playerSpawnableBlocks", "piece count", 1, 100, Of::Length},
    {"levels.json", "/levels/*/AiSpawnableBlocks", "piece count", 1, 100, Of::Length},

    {"upgrades.json", "/cards", "card count", 1, 32, Of::Length},

    {"leaderboard.json", "/usernames", "name count", 1, 10'000, Of::Length},
    {"leaderboard.json", "/countries", "flag count", 1, 1000, Of::Length},
    {"leaderboard.json", "/rankUpColor", "colour channel count", 4, 4, Of::Length},
    {"leaderboard.json", "/rankUpColor/*", "colour channel", 0, 1},
    {"leaderboard.json", "/rankDownColor", "colour channel count", 4, 4, Of::Length},
    {"leaderboard.json", "/rankDownColor/*", "colour channel", 0, 1},
    {"leaderboard.json", "/rankCounterAnimationDuration", "duration", 0, 10},
    {"leaderboard.json", "/popupAppearDuration", "duration", 0, 10},
    {"leaderboard.json", "/popupDisappearDuration", "duration", 0, 10},
    // Rank 1 is the top; a rank is a stored int, kept well away from its end.
    {"leaderboard.json", "/minInitialRankPosition", "rank", 1, kMaxCoins},
    {"leaderboard.json", "/maxInitialRankPosition", "rank", 2, kMaxCoins},
    {"tutorial.json", "/tutorialInfo", "script count", 0, 100, Of::Length},
    {"tutorial.json", "/tutorialInfo/*/tutorialData", "step count", 1, 100, Of::Length},
    {"tutorial.json", "/tutorialInfo/*/tutorialData/*/blockCharacters", "unit type count", 0, 32, Of::Length},
    {"leaderboard.json", "/minRankDecrement", "rank step", 0, kMaxCoins},
    {"leaderboard.json", "/maxRankDecrement", "rank step", 1, kMaxCoins},

    // The HUD's row has room for four buttons.
    {"powers.json", "/powers", "power count", 0, 4, Of::Length},
    {"powers.json", "/powers/*/unlockLevel", "unlockLevel", 1, 10'000},
    {"powers.json", "/powers/*/price", "price", 0, kMaxCoins},
    {"powers.json", "/powers/*/startCount", "startCount", 0, 99},
    {"powers.json", "/powers/*/grants", "grant count", 0, 8, Of::Length},
    {"powers.json", "/powers/*/grants/*/level", "level", 1, 10'000},
    {"powers.json", "/powers/*/grants/*/uses", "uses", 1, 99},
});

const FieldRange* RangeAt(const char* file, const std::string& path, Of of) {
    const auto it = std::find_if(kRanges.begin(), kRanges.end(), [&](const FieldRange& range) {
        return range.of == of && path == range.path && std::strcmp(file, range.file) == 0;
    });
    return it == kRanges.end() ? nullptr : &*it;
}

}  // namespace

RangeValidator::RangeValidator(const ContentDocuments& documents, std::vector<ContentError>& errors)
    : documents(documents), check(errors) {}

bool RangeValidator::Validate() {
    for (const char* file : ContentDocuments::kFiles) {
        const JsonDocument& document = documents.Document(file);
        Walk(file, document, document.value, "", "");
    }
    return reports == 0;
}

void RangeValidator::Walk(const char* file, const JsonDocument& document, const Json& value,
                          const std::string& pointer, const std::string& path) {
    Check(file, document, value, pointer, path);
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            Walk(file, document, member, pointer + "/" + key, path + "/" + key);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            Walk(file, document, value[i], pointer + "/" + std::to_string(i), path + "/*");
        }
    }
}

void RangeValidator::Check(const char* file, const JsonDocument& document, const Json& value,
                           const std::string& pointer, const std::string& path) {
    const bool isList = value.is_array();
    if (!isList && !value.is_number()) return;
    const FieldRange* range = RangeAt(file, path, isList ? Of::Length : Of::Value);
    if (!range) return;
    const double number = isList ? static_cast<double>(value.size()) : value.get<double>();
    if (number >= range->low && number <= range->high) return;
    const std::string shown = isList ? std::to_string(value.size()) : document.Quote(pointer, value);
    check.Report(file, pointer.empty() ? "/" : pointer,
                 fmt::format("{} {} is outside {}..{}", range->what, shown, range->low, range->high));
    ++reports;
}
