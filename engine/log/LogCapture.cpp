/*
 * Hooks a capturing sink into the log for as long as the object lives: the constructor attaches it
 * and the destructor detaches the same one. The readers each take a fresh snapshot of the sink and
 * filter or reshape that, keeping its order.
 */
#include "engine/log/LogCapture.h"

#include <algorithm>

#include "engine/log/CaptureSink.h"

namespace engine {

LogCapture::LogCapture() : sink(std::make_shared<CaptureSink>()) {
    Log::Attach(sink);
}

LogCapture::~LogCapture() {
    Log::Detach(sink);
}

std::vector<LogCapture::Line> LogCapture::Entries() const {
    return sink->Snapshot();
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> texts;
    for (Line& line : sink->Snapshot()) texts.push_back(std::move(line.text));
    return texts;
}

std::vector<std::string> LogCapture::Errors() const {
    return LinesAt(LogLevel::Error);
}

std::vector<std::string> LogCapture::Warnings() const {
    return LinesAt(LogLevel::Warning);
}

// The level must match exactly, so Warnings() leaves errors out.
std::vector<std::string> LogCapture::LinesAt(LogLevel level) const {
    std::vector<std::string> texts;
    for (Line& line : sink->Snapshot()) {
        if (line.level == level) texts.push_back(std::move(line.text));
    }
    return texts;
}

// Looks within one line at a time. An empty fragment matches as soon as any line is held.
bool LogCapture::Contains(std::string_view fragment) const {
    const std::vector<Line> lines = sink->Snapshot();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
    sink->Clear();
}

}  // namespace engine
