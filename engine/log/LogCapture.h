#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

class CaptureSink;

// While alive, collects every log line (message text only, no timestamp) so tests can assert them.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
        bool trail = false;  // an event trail line, which the console leaves out (see Log::Trail)
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Entries() const;
    std::vector<std::string> Lines() const;
    std::vector<std::string> Errors() const;
    std::vector<std::string> Warnings() const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    std::vector<std::string> LinesAt(LogLevel level) const;

    std::shared_ptr<CaptureSink> sink;
};

}  // namespace engine
