/*
 * Funnels the separate mission calls into one virtual method. The overrides are final, so
 * subclasses differ only in what they do with the event.
 */
#pragma once

#include "engine/services/AnalyticsEvent.h"
#include "engine/services/AnalyticsSdk.h"

namespace engine {

// Base of the SDK stand-ins: each call becomes one AnalyticsEvent handed to Consume.
class EventAnalytics : public AnalyticsSdk {
public:
    void MissionStarted(const std::string& missionName, const Params& params) final {
        // Start and failure leave the reward list empty.
        Consume({AnalyticsEvent::Kind::MissionStarted, missionName, params, {}});
    }
    void MissionCompleted(const std::string& missionName, const Params& params,
                          const Currencies& rewardCurrencies) final {
        Consume({AnalyticsEvent::Kind::MissionCompleted, missionName, params, rewardCurrencies});
    }
    void MissionFailed(const std::string& missionName, const Params& params) final {
        Consume({AnalyticsEvent::Kind::MissionFailed, missionName, params, {}});
    }

protected:
    // Called synchronously with the event's own copy of the arguments, which an implementation may
    // move from.
    virtual void Consume(AnalyticsEvent event) = 0;
};

}  // namespace engine
