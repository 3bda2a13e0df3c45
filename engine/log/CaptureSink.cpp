/*
 * Collects log lines in memory, reduced to the engine's levels, and hands out copies under the
 * sink's mutex.
 */
#include "engine/log/CaptureSink.h"

namespace engine {

namespace {

LogLevel FromSpdlog(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) return LogLevel::Error;
    if (level == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Info;
}

}  // namespace

std::vector<LogCapture::Line> CaptureSink::Snapshot() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines;
}

void CaptureSink::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines.clear();
}

// base_sink already holds `mutex_` here, so locking again would deadlock. The payload is only a
// view, hence the copied string.
void CaptureSink::sink_it_(const spdlog::details::log_msg& message) {
    lines.push_back({FromSpdlog(message.level), std::string(message.payload.data(), message.payload.size()),
                     Log::WritingTrail()});
}

}  // namespace engine
