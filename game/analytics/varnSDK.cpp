/*
 * Turns mission events into calls on the scene's analytics service. Each event reads the level's
 * attempt counter from PlayerPrefs, builds its parameters with Params and, where coins matter,
 * adds them with WithCoins. Only a failure raises the counter, so a start, a completion and an
 * abandon report the attempt as it stands.
 */
#include "game/analytics/varnSDK.h"

#include "engine/log/Log.h"
#include "engine/services/AnalyticsSdk.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/Saturating.h"
#include "game/level/GridManager.h"

namespace {

// The SDK always hears of 20 coins won, whatever the level paid.
constexpr int kRewardCoins = 20;

int LevelNumber(int onlvl) {
    return Saturating::Add(onlvl, 1);
}

// Index 4 is reported as "level_5".
std::string MissionName(int onlvl) {
    return "level_" + std::to_string(LevelNumber(onlvl));
}

// What the SDK call carries, and the level's record beside it so that a designer can read the file.
engine::AnalyticsSdk::Params Params(bool isTutorial, const std::string& missionType, int onlvl,
                                    const std::string& missionID, int attempt) {
    engine::AnalyticsSdk::Params params = {{"level", LevelNumber(onlvl)},
                                           {"attempt", attempt},
                                           {"is_tutorial", isTutorial},
                                           {"mission_type", missionType},
                                           {"mission_id", missionID}};
    const GridManager* grid = GridManager::Instance();
    // Without a grid or a game record, "record" is still present, as a JSON null.
    params["record"] = grid && grid->gameData ? grid->gameData->ToJson() : nlohmann::ordered_json();
    return params;
}

// Works on its own copy of the parameters and returns it with the coins added.
engine::AnalyticsSdk::Params WithCoins(engine::AnalyticsSdk::Params params, int coins) {
    params["coins"] = coins;
    return params;
}

}  // namespace

// The key uses the 0-based index as passed, not LevelNumber. A level with nothing stored is on
// attempt 1.
int varnSDK::getMissionAttempt(int onLevel) {
    return PlayerPrefs::GetInt(PrefKeys::MissionAttempt(onLevel), 1);
}

void varnSDK::increaseMissionAttempt(int onLevel) {
    PlayerPrefs::SetInt(PrefKeys::MissionAttempt(onLevel), Saturating::Add(getMissionAttempt(onLevel), 1));
}

void varnSDK::missionStarted(bool isTutorial, const std::string& missionType, int onlvl,
                             const std::string& missionID) {
    const int attempt = getMissionAttempt(onlvl);
    engine::Log::Trail(engine::LogLevel::Warning, "missionStarted : {}Attempt : {}", LevelNumber(onlvl),
                       attempt);
    scene().analytics().MissionStarted(MissionName(onlvl),
                                       Params(isTutorial, missionType, onlvl, missionID, attempt));
}

// The parameters carry the coins passed in, while the reward list carries kRewardCoins: a level
// that paid 50 sends 50 in the one and 20 in the other.
void varnSDK::missionCompleted(bool isTutorial, const std::string& missionType, int onlvl, int coins,
                               const std::string& missionID) {
    const int attempt = getMissionAttempt(onlvl);
    engine::Log::Trail(engine::LogLevel::Warning, "missionCompleted : {}Attempt : {}", LevelNumber(onlvl),
                       attempt);
    scene().analytics().MissionCompleted(
        MissionName(onlvl), WithCoins(Params(isTutorial, missionType, onlvl, missionID, attempt), coins),
        {{"coins", "gold", kRewardCoins}});
}

void varnSDK::missionFailed(bool isTutorial, const std::string& missionType, int onlvl,
                            const std::string& missionID, int coins) {
    // Logged before the counter goes up, so with 2 stored the log says attempt 2, while the event
    // below and the next start say 3.
    engine::Log::Trail(engine::LogLevel::Warning, "missionFailed : {}Attempt : {}", LevelNumber(onlvl),
                       getMissionAttempt(onlvl));
    // The level reported is the level counted: the counter the next start of this level reads.
    increaseMissionAttempt(onlvl);
    scene().analytics().MissionFailed(
        MissionName(onlvl),
        WithCoins(Params(isTutorial, missionType, onlvl, missionID, getMissionAttempt(onlvl)), coins));
}

void varnSDK::missionAbandoned(bool isTutorial, const std::string& missionType, int onlvl,
                               const std::string& missionID) {
    scene().analytics().MissionAbandoned(
        MissionName(onlvl), Params(isTutorial, missionType, onlvl, missionID, getMissionAttempt(onlvl)));
}
