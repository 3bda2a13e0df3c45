#include "engine/services/FileAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// Writes all of text; a regular file in append mode takes a small line in one call.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

FileAnalytics::FileAnalytics(std::string path, std::uintmax_t maxBytes)
    : path(std::move(path)), maxBytes(maxBytes) {
    Open();
}

FileAnalytics::~FileAnalytics() {
    Close();
}

std::string FileAnalytics::Line(const AnalyticsEvent& event, const std::string& time) {
    nlohmann::ordered_json line = {{"event", AnalyticsEvent::Name(event.kind)}, {"time", time}};
    nlohmann::ordered_json fields = event.Fields();
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Text that is not valid UTF-8 is replaced rather than thrown over.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

bool FileAnalytics::Open() {
    fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        TurnOff("open", errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        TurnOff("open", errno);
        return false;
    }
    // Appends to a pipe or device are not whole lines in a file.
    if (!S_ISREG(info.st_mode)) {
        TurnOff("open", EINVAL);
        return false;
    }
    size = static_cast<std::uintmax_t>(info.st_size);
    char last = '\n';
    // Read access is for this one byte.
    needsNewline = size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
    return true;
}

void FileAnalytics::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool FileAnalytics::Rotate() {
    Close();
    const std::string older = path + ".1";
    if (std::rename(path.c_str(), older.c_str()) != 0) {
        TurnOff("rotate", errno);
        return false;
    }
    return Open();
}

void FileAnalytics::TurnOff(const char* doing, int error) {
    Close();
    off = true;
    Log::Warning("Analytics: cannot {} {} ({}); analytics stay off for this run", doing, path,
                 std::strerror(error));
}

void FileAnalytics::Send(AnalyticsEvent event) {
    if (off) return;
    std::string line = Line(event, UtcNow());
    if (size > 0 && size + line.size() + 1 > maxBytes && !Rotate()) return;
    if (needsNewline) line.insert(line.begin(), '\n');
    errno = 0;
    if (!WriteAll(fd, line)) {
        TurnOff("write to", errno ? errno : ENOSPC);
        return;
    }
    size += line.size();
    needsNewline = false;
}

}  // namespace engine
