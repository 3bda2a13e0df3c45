#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
struct AnalyticsEvent;
class Clock;
class LogCapture;
}  // namespace engine

// The run's time line of what crossed the engine's service boundaries (preference writes, analytics
// calls, log lines, sounds and haptic pulses) and of the screens that opened and closed, each stamped
// with the simulated time. Log lines are drained from a capture before every other record, so the
// order within a frame is the order things happened. A time line that keeps nothing still drains the capture,
// so that a long run's memory stays flat.
class EventTimeline {
public:
    explicit EventTimeline(engine::LogCapture& capture, bool keep = true) : capture(capture), keep(keep) {}

    void SetClock(const engine::Clock& sceneClock) { clock = &sceneClock; }

    void RecordPrefsWrite(const std::string& key, int value);
    void RecordPrefsDelete(const std::string& key);
    // {"call": the event's name, "args": its fields}.
    void RecordAnalytics(const engine::AnalyticsEvent& event);
    // A sound started by its name (its clip), a haptic pulse by its style's name.
    void RecordSound(const std::string& name);
    void RecordHaptic(const char* style);
    // A screen or panel opened or closed.
    void RecordScreen(const char* name, bool open);
    // Moves the lines logged since the last call into the time line.
    void DrainLog();

    const nlohmann::ordered_json& Events() const { return events; }
    // Simulated seconds as the documents print them.
    static double Seconds(float t);
    const std::vector<std::string>& LogLines() const { return logLines; }

private:
    nlohmann::ordered_json Stamp(const char* kind) const;
    // A deleted key records a null value.
    void RecordPrefs(const std::string& key, nlohmann::ordered_json value);
    void Record(const char* kind, const char* field, const std::string& value);

    engine::LogCapture& capture;
    bool keep;
    const engine::Clock* clock = nullptr;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    std::vector<std::string> logLines;
};
