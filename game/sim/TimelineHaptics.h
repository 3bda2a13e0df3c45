#pragma once

#include "engine/services/Haptics.h"

class EventTimeline;

// The simulation's haptics: no motor, every pulse put on the run's time line by its style's name.
class TimelineHaptics : public engine::Haptics {
public:
    explicit TimelineHaptics(EventTimeline& timeline) : timeline(timeline) {}

    void LightImpact() override;
    void MediumImpact() override;
    void Success() override;
    void Failure() override;

private:
    EventTimeline& timeline;
};
