#pragma once

#include <string>

#include "engine/services/AnalyticsSdk.h"

namespace engine {

// One call into the analytics SDK, as recorded or written out.
struct AnalyticsEvent {
    enum class Kind { MissionStarted, MissionCompleted, MissionFailed };

    Kind kind = Kind::MissionStarted;
    std::string missionName;
    AnalyticsSdk::Params params;
    AnalyticsSdk::Currencies rewardCurrencies;  // only a completed mission has any

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine
