#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One call into the analytics SDK, as recorded or written out.
struct AnalyticsEvent {
    enum class Kind { MissionStarted, MissionCompleted, MissionFailed, MissionAbandoned };

    // A reward the SDK is told of: e.g. 20 of "coins", of type "gold".
    struct Currency {
        std::string name;
        std::string type;
        int amount = 0;

        bool operator==(const Currency&) const = default;
    };

    Kind kind = Kind::MissionStarted;
    std::string missionName;
    // A JSON object of the call's arguments (level, attempt, tutorial flag, coins, the level's record).
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    std::vector<Currency> rewardCurrencies;  // only a completed mission has any

    bool operator==(const AnalyticsEvent&) const = default;

    // "mission_started" and so on: the event's name in files and on time lines.
    static const char* Name(Kind kind);
    // The mission, its params' members and the rewards, as one flat object.
    nlohmann::ordered_json Fields() const;
};

}  // namespace engine
