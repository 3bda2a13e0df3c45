/*
 * Builds the time line as a JSON array of stamped objects. Each recording call first moves pending
 * log lines over, then stops if nothing is kept, and otherwise stamps an object, adds its own
 * fields and appends it. Preference writes and deletes share one path, as do sounds and haptics.
 */
#include "game/sim/EventTimeline.h"

#include <cmath>

#include "engine/log/LogCapture.h"
#include "engine/services/AnalyticsEvent.h"
#include "engine/time/Clock.h"

namespace {

const char* SeverityName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "info";
        case engine::LogLevel::Warning:
            return "warning";
        case engine::LogLevel::Error:
            return "error";
        case engine::LogLevel::Off:
            // Leaves the switch for the return below, which also serves a value outside the
            // enumeration.
            break;
    }
    return "off";
}

}  // namespace

// Whole ticks of 1/120 s print long; a tenth of a millisecond is finer than a tick.
double EventTimeline::Seconds(float t) {
    // One tick, 0.008333 s, scales to 83.33, rounds to 83 and comes out as 0.0083.
    return std::round(static_cast<double>(t) * 1e4) / 1e4;
}

nlohmann::ordered_json EventTimeline::Stamp(const char* kind) const {
    nlohmann::ordered_json event;
    // Until a clock is set, events are stamped with time zero.
    event["t"] = clock ? Seconds(clock->Time()) : 0.0;
    event["kind"] = kind;
    return event;
}

void EventTimeline::RecordPrefsWrite(const std::string& key, int value) {
    RecordPrefs(key, value);
}

void EventTimeline::RecordPrefsDelete(const std::string& key) {
    // The null pointer becomes a JSON null, which keeps a delete distinct from writing 0.
    RecordPrefs(key, nullptr);
}

void EventTimeline::RecordAnalytics(const engine::AnalyticsEvent& event) {
    DrainLog();
    if (!keep) return;
    nlohmann::ordered_json record = Stamp("analytics");
    record["call"] = engine::AnalyticsEvent::Name(event.kind);
    record["args"] = event.Fields();
    events.push_back(std::move(record));
}

void EventTimeline::RecordPrefs(const std::string& key, nlohmann::ordered_json value) {
    DrainLog();
    if (!keep) return;
    nlohmann::ordered_json event = Stamp("prefs");
    event["key"] = key;
    event["value"] = std::move(value);
    events.push_back(std::move(event));
}

void EventTimeline::RecordSound(const std::string& name) {
    Record("sound", "name", name);
}

void EventTimeline::RecordHaptic(const char* style) {
    Record("haptic", "style", style);
}

void EventTimeline::RecordScreen(const char* name, bool open) {
    DrainLog();
    if (!keep) return;
    nlohmann::ordered_json event = Stamp("screen");
    event["name"] = name;
    event["open"] = open;
    events.push_back(std::move(event));
}

void EventTimeline::Record(const char* kind, const char* field, const std::string& value) {
    DrainLog();
    if (!keep) return;
    nlohmann::ordered_json event = Stamp(kind);
    event[field] = value;
    events.push_back(std::move(event));
}

void EventTimeline::DrainLog() {
    // A separate vector, so the loop can still read the lines after the capture is cleared.
    std::vector<engine::LogCapture::Line> lines = capture.Entries();
    if (lines.empty()) return;
    capture.Clear();
    if (!keep) return;
    for (auto& line : lines) {
        // A line carries the time of this drain, not the moment it was logged.
        nlohmann::ordered_json event = Stamp("log");
        event["severity"] = SeverityName(line.level);
        event["text"] = line.text;
        events.push_back(std::move(event));
        // The move must come after the event has taken its copy of the text.
        logLines.push_back(std::move(line.text));
    }
}
