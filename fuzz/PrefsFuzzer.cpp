// A save edited or damaged by hand: every key the game reads (wallet, progress, rank, unit levels and
// locks, per-level counters, flags) may hold any 32-bit value. The game starts on it and goes through
// the stored level to the map again; every value it writes back must lie within that value's range.
// The start alone reads every value and credits what is pending; a level costs hundreds of starts
// under the sanitizers, so one input in kLevelOneIn goes on through a level, mostly won or failed as
// soon as it starts (which reads and writes the same values as a played one), and one of those in
// kPlayedOneIn plays it out.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "fuzz/BorrowedPrefs.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/HeapBound.h"
#include "game/content/GameContent.h"
#include "game/core/PendingPayout.h"
#include "game/core/PrefKeys.h"
#include "game/core/SavedProgress.h"
#include "game/core/Trophy.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr std::size_t kLevelOneIn = 32;
constexpr std::size_t kPlayedOneIn = 16;

struct Range {
    std::string key;
    int low;
    int high;
};

GameContent& Content() {
    static const std::unique_ptr<GameContent> content = [] {
        std::vector<ContentError> errors;
        auto loaded = GameContent::FromDocuments(FuzzGame::ShippedDocuments(), errors);
        if (!loaded) FuzzGame::Fault("the shipped content does not load");
        return loaded;
    }();
    return *content;
}

// Every key a save may hold that the game reads back.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all(PrefKeys::Fixed.begin(), PrefKeys::Fixed.end());
        for (const auto& unit : Content().roster) {
            all.push_back(PrefKeys::UnitLevel(unit->c_name));
            all.push_back(PrefKeys::UnitLock(unit->c_name));
        }
        const int last = static_cast<int>(Content().levels.size());
        for (const int number : {0, 1, 2, last, last + 1}) {
            for (const char* stem : PrefKeys::LevelStems) all.push_back(stem + std::to_string(number));
        }
        return all;
    }();
    return keys;
}

// The values the game may write, whatever it read.
const std::vector<Range>& Ranges() {
    static const std::vector<Range> ranges = [] {
        std::vector<Range> all{
            {PrefKeys::Coins, 0, kMax},        {PrefKeys::Trophy, 0, Trophy::kMaxTrophies},
            {PrefKeys::Rank, 1, kMax},         {PrefKeys::CurrentLevel, 0, SavedProgress::kMaxLevelIndex},
            {PrefKeys::PendingCoins, 0, kMax}, {PrefKeys::PendingLevels, 0, PendingPayout::kMaxLevels}};
        for (const auto& unit : Content().roster) {
            all.push_back({PrefKeys::UnitLevel(unit->c_name), 1, static_cast<int>(unit->upgradeData.size())});
        }
        return all;
    }();
    return ranges;
}

SimRunner::Outcome Outcome(std::size_t choice) {
    if (choice % kPlayedOneIn == 0) return SimRunner::Outcome::Played;
    return choice % 2 == 0 ? SimRunner::Outcome::Won : SimRunner::Outcome::Failed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzGame::Quiet();
    Keys();
    Ranges();
    return 0;
}

// Each record is a key's index (one byte) and its value (four bytes, little-endian).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HeapBound::Input measured;
    constexpr std::size_t kRecord = 5;
    engine::MemoryPrefs save;
    for (std::size_t at = 0; at + kRecord <= size; at += kRecord) {
        std::uint32_t bits = 0;
        for (std::size_t byte = 0; byte < 4; ++byte) bits |= std::uint32_t{data[at + 1 + byte]} << (8 * byte);
        int value = 0;
        std::memcpy(&value, &bits, sizeof value);
        save.SetInt(Keys()[data[at] % Keys().size()], value);
    }
    const std::vector<std::pair<std::string, int>> entries = save.Entries();
    const std::map<std::string, int> before(entries.begin(), entries.end());

    const std::size_t choice = std::hash<std::string>{}(FuzzGame::Text(data, size));
    const bool throughALevel = choice % kLevelOneIn == 0;
    FuzzGame::RunOnStore(Content(), std::make_unique<BorrowedPrefs>(save), throughALevel ? 1 : 0,
                         Outcome(choice / kLevelOneIn));

    for (const Range& range : Ranges()) {
        if (!save.Has(range.key)) continue;
        const int value = save.GetInt(range.key);
        const auto stored = before.find(range.key);
        const bool written = stored == before.end() || stored->second != value;
        if (written && (value < range.low || value > range.high))
            FuzzGame::Fault("the game stored " + range.key + " = " + std::to_string(value) + ", outside [" +
                            std::to_string(range.low) + ", " + std::to_string(range.high) + "]");
    }
    return 0;
}
