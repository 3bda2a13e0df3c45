#pragma once

#include <cstdint>
#include <string>

#include "engine/services/AnalyticsSdk.h"

namespace engine {

// The desktop stand-in for the SDK: appends one JSON object per event, one per line (NDJSON), to a
// local file; nothing leaves the machine. Each line goes out in one append-mode write that stays
// inside one page of the file, so a process killed mid-write leaves whole lines only. Past `maxBytes` the
// file moves to `<path>.1` (replacing an older one) and a fresh file begins. A file that cannot be written
// costs one warning in the log and turns the sink off; the game goes on.
class FileAnalytics : public AnalyticsSdk {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;

    explicit FileAnalytics(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    const std::string& Path() const { return path; }
    // False once a write has failed: the sink is off for the rest of the run.
    bool Writing() const { return !off; }

    void Send(AnalyticsEvent event) override;

    // The line Send appends for an event stamped with `time` (ISO 8601, UTC), end of line included.
    static std::string Line(const AnalyticsEvent& event, const std::string& time);

private:
    bool Open();
    void Close();
    bool Rotate();
    void TurnOff(const char* doing, int error);
    // The bytes that go out for `line`: a newline ending a torn line, and padding to a page.
    std::string Framed(const std::string& line) const;

    std::string path;
    std::uintmax_t maxBytes;
    int fd = -1;
    std::uintmax_t size = 0;
    // The file ends inside a line (an older run died mid-line): the next line starts on a new one.
    bool needsNewline = false;
    bool off = false;
};

}  // namespace engine
