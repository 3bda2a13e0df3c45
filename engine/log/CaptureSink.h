#pragma once

#include <mutex>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "engine/log/LogCapture.h"

namespace engine {

// The spdlog end of a LogCapture: keeps each line's level and text.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<LogCapture::Line> Snapshot();
    void Clear();

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}

private:
    std::vector<LogCapture::Line> lines;
};

}  // namespace engine
