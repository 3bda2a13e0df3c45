/*
 * Gives an analytics event its written name and flattens its data into one JSON object, which
 * FileAnalytics::Line merges into the line it writes.
 */
#include "engine/services/AnalyticsEvent.h"

namespace engine {

const char* AnalyticsEvent::Name(Kind kind) {
    switch (kind) {
        case Kind::MissionStarted:
            return "mission_started";
        case Kind::MissionCompleted:
            return "mission_completed";
        case Kind::MissionFailed:
            return "mission_failed";
        case Kind::MissionAbandoned:
            return "mission_abandoned";
    }
    return "unknown";
}

nlohmann::ordered_json AnalyticsEvent::Fields() const {
    nlohmann::ordered_json fields = {{"mission", missionName}};
    // Params that are not an object, such as null, add nothing. A param keyed "mission" replaces
    // the mission name set above.
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) fields[key] = value;
    }
    // A completed mission without rewards still gets an empty array.
    if (kind == Kind::MissionCompleted) {
        nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
        for (const Currency& currency : rewardCurrencies)
            rewards.push_back(
                {{"name", currency.name}, {"type", currency.type}, {"amount", currency.amount}});
        fields["rewards"] = std::move(rewards);
    }
    return fields;
}

}  // namespace engine
