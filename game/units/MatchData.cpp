#include "game/units/MatchData.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "game/level/GridManager.h"
#include "game/level/LevelStartEvents.h"
#include "game/units/FileSaveSystem.h"

namespace {
// Wins without an upgrade from which the opponent grows on both of its first types.
constexpr int kSteadyWinner = 3;
// Losses in a row from which the opponent eases off.
constexpr int kLosingStreak = 2;
// The two-win rule raises any of the first six types.
constexpr int kTwoWinTypes = 6;
}  // namespace

void MatchData::OnEnable() {
    levelStarting = LevelStartEvents::Starting.Subscribe(*this, [this] { OnLevelStarting(); });
}

void MatchData::Start() {
    CopyRoster();
}

void MatchData::OnDisable() {
    LevelStartEvents::Starting.Unsubscribe(levelStarting);
}

void MatchData::OnLevelStarting() {
    // Only the matchmaking screen draws a new opponent: a restart meets the one it showed. A level
    // started before any matchmaking (the first launch) still meets one balanced on the stored levels.
    if (!balanced) LoadOpponentData();
}

void MatchData::LoadOpponentData() {
    if (FileSaveSystem* save = FileSaveSystem::Instance()) save->LoadCharacterData();
    CopyRoster();
    AutoBalance();
    balanced = true;
}

void MatchData::AutoBalance() {
    const GridManager* grid = GridManager::Instance();
    const int wins = grid ? grid->winUpgradeCount : 0;
    const int losses = grid ? grid->loseCount : 0;
    engine::Random& random = scene().random();
    SameLevel();
    if (wins == 1) {
        if (random.Range(0, 2) == 0) Raise(static_cast<std::size_t>(random.Range(0, 2)));
    } else if (wins == 2) {
        Raise(static_cast<std::size_t>(random.Range(0, kTwoWinTypes)));
    } else if (wins >= kSteadyWinner) {
        Raise(1);
        Raise(0);
    }
    if (losses >= kLosingStreak) {
        SameLevel();
        Lower(1);
        Lower(0);
    }
}

void MatchData::SameLevel() {
    const FileSaveSystem* save = FileSaveSystem::Instance();
    if (!save) return;
    const std::size_t count = std::min(matchaOpponentData.size(), save->characterDataList.size());
    for (std::size_t i = 0; i < count; ++i) {
        CharacterData& copy = *matchaOpponentData[i];
        copy.level = save->characterDataList[i]->level;
        copy.ReloadData();
    }
}

void MatchData::Raise(std::size_t k) {
    // A roster shorter than the rules assume leaves the missing types alone.
    if (k < matchaOpponentData.size()) matchaOpponentData[k]->AddLevel(1);
}

void MatchData::Lower(std::size_t k) {
    if (k < matchaOpponentData.size()) matchaOpponentData[k]->SubLevel(1);
}

CharacterData* MatchData::GetAIData(int id) {
    // A unit may be created before this component's first frame (in a level built at once).
    if (matchaOpponentData.empty()) CopyRoster();
    for (auto& data : matchaOpponentData) {
        if (data->id == id) return data.get();
    }
    return nullptr;
}

void MatchData::CopyRoster() {
    if (!matchaOpponentData.empty()) return;
    const FileSaveSystem* save = FileSaveSystem::Instance();
    if (!save) return;
    for (const CharacterData* data : save->characterDataList)
        matchaOpponentData.push_back(std::make_unique<CharacterData>(*data));
}
