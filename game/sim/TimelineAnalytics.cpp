/*
 * Records the event first, because the inner sink then takes it over.
 */
#include "game/sim/TimelineAnalytics.h"

#include "game/sim/EventTimeline.h"

void TimelineAnalytics::Send(engine::AnalyticsEvent event) {
    timeline.RecordAnalytics(event);
    inner->Send(std::move(event));
}
