#pragma once

#include <utility>
#include <vector>

#include "engine/services/EventAnalytics.h"

namespace engine {

// Keeps every analytics call in order, for tests.
class RecordingAnalytics : public EventAnalytics {
public:
    const std::vector<AnalyticsEvent>& Events() const { return events; }
    void Clear() { events.clear(); }

protected:
    void Consume(AnalyticsEvent event) override { events.push_back(std::move(event)); }

private:
    std::vector<AnalyticsEvent> events;
};

}  // namespace engine
