/*
 * Each override stands for one VibManagerScript style and records the text StyleName returns for
 * it, so the names on the time line follow that function and are not spelled here.
 */
#include "game/sim/TimelineHaptics.h"

#include "game/audio/VibManagerScript.h"
#include "game/sim/EventTimeline.h"

using Styles = VibManagerScript::VibraionStyles;

void TimelineHaptics::LightImpact() {
    timeline.RecordHaptic(VibManagerScript::StyleName(Styles::Light));
}

void TimelineHaptics::MediumImpact() {
    timeline.RecordHaptic(VibManagerScript::StyleName(Styles::Medium));
}

void TimelineHaptics::Success() {
    timeline.RecordHaptic(VibManagerScript::StyleName(Styles::Success));
}

void TimelineHaptics::Failure() {
    timeline.RecordHaptic(VibManagerScript::StyleName(Styles::Failure));
}
