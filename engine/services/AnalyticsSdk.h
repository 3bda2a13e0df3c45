#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/AnalyticsEvent.h"

namespace engine {

// The publisher's analytics SDK, as the game sees it: each call becomes one AnalyticsEvent for Send.
// A sink never throws back into the game and never blocks it for long.
class AnalyticsSdk {
public:
    using Params = nlohmann::ordered_json;
    using Currencies = std::vector<AnalyticsEvent::Currency>;

    virtual ~AnalyticsSdk() = default;

    void MissionStarted(std::string missionName, Params params) {
        Send({AnalyticsEvent::Kind::MissionStarted, std::move(missionName), std::move(params), {}});
    }
    void MissionCompleted(std::string missionName, Params params, Currencies rewardCurrencies) {
        Send({AnalyticsEvent::Kind::MissionCompleted, std::move(missionName), std::move(params),
              std::move(rewardCurrencies)});
    }
    void MissionFailed(std::string missionName, Params params) {
        Send({AnalyticsEvent::Kind::MissionFailed, std::move(missionName), std::move(params), {}});
    }
    // A level given up for a fresh start of the same level.
    void MissionAbandoned(std::string missionName, Params params) {
        Send({AnalyticsEvent::Kind::MissionAbandoned, std::move(missionName), std::move(params), {}});
    }

    virtual void Send(AnalyticsEvent event) = 0;
};

}  // namespace engine
