/*
 * Writes level events to the log and keeps their state in PlayerPrefs: a marker key for each start
 * and completion already logged, and an attempt counter for each level.
 */
#include "game/analytics/SDKEvents.h"

#include "engine/log/Log.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Saturating.h"
#include "game/level/GridManager.h"

namespace {

// Without a GridManager the events count for level 1.
int PlayedLevel() {
    const GridManager* grid = GridManager::Instance();
    return grid ? grid->CurrentLevel : 1;
}

// Stores the key and says true the first time only.
bool FirstTime(const std::string& key) {
    if (PlayerPrefs::HasKey(key)) return false;
    PlayerPrefs::SetInt(key, 1);
    return true;
}

}  // namespace

int SDKEvents::getAttempt(int level) {
    return PlayerPrefs::GetInt(PrefKeys::LevelAttempt(level), 1);
}

// Adds one rather than setting a given value: with nothing stored, getAttempt says 1 and 2 is
// written.
void SDKEvents::setAttempt(int level) {
    PlayerPrefs::SetInt(PrefKeys::LevelAttempt(level), Saturating::Add(getAttempt(level), 1));
}

void SDKEvents::SendEventStart(int level) {
    if (FirstTime(PrefKeys::LevelStart(level)))
        engine::Log::Trail(engine::LogLevel::Error, "Send Event Start {}", level);
}

void SDKEvents::SendEventComplete(int level, int moveCount) {
    if (FirstTime(PrefKeys::LevelComplete(level)))
        engine::Log::Trail(engine::LogLevel::Error, "Send Event Complete {}   :Move Count {}", level,
                           moveCount);
}

void SDKEvents::SendEventFailed() {
    const int n = PlayedLevel();
    engine::Log::Trail(engine::LogLevel::Error, "Send Event Failed {}:ATT{}", n, getAttempt(n));
    setAttempt(n);
}

// Counts before it logs, while SendEventFailed logs first: from a stored 3, a failure logs ATT3
// and an abandon ATT4, and both leave 4.
void SDKEvents::SendEventAbondoned() {
    const int n = PlayedLevel();
    setAttempt(n);
    engine::Log::Trail(engine::LogLevel::Error, "Send Event Abondoned {}:ATT{}", n, getAttempt(n));
}
