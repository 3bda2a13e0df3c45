/*
 * Declares the abstract interface for reporting that a mission started, completed or failed, each
 * with its name and string parameters.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The publisher's analytics SDK, as the game sees it.
class AnalyticsSdk {
public:
    using Params = std::map<std::string, std::string>;
    using Currencies = std::vector<std::pair<std::string, int>>;

    virtual ~AnalyticsSdk() = default;

    // Params is a std::map, so keys are unique and iterate in sorted order.
    virtual void MissionStarted(const std::string& missionName, const Params& params) = 0;
    virtual void MissionCompleted(const std::string& missionName, const Params& params,
                                  const Currencies& rewardCurrencies) = 0;
    virtual void MissionFailed(const std::string& missionName, const Params& params) = 0;
};

}  // namespace engine
