#pragma once

#include <memory>
#include <utility>

#include "engine/services/AnalyticsSdk.h"

class EventTimeline;

// An analytics SDK that hands every call to the run's time line and then to the real sink.
class TimelineAnalytics : public engine::AnalyticsSdk {
public:
    TimelineAnalytics(std::unique_ptr<engine::AnalyticsSdk> inner, EventTimeline& timeline)
        : inner(std::move(inner)), timeline(timeline) {}

    void Send(engine::AnalyticsEvent event) override;

private:
    std::unique_ptr<engine::AnalyticsSdk> inner;
    EventTimeline& timeline;
};
