#pragma once

#include <utility>
#include <vector>

#include "engine/services/AnalyticsSdk.h"

namespace engine {

// Keeps every analytics call in order, for tests.
class RecordingAnalytics : public AnalyticsSdk {
public:
    const std::vector<AnalyticsEvent>& Events() const { return events; }
    void Clear() { events.clear(); }

    void Send(AnalyticsEvent event) override { events.push_back(std::move(event)); }

private:
    std::vector<AnalyticsEvent> events;
};

}  // namespace engine
