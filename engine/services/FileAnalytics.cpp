#include "engine/services/FileAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// The kernel lets a killed writer stop only between the pages of one write, so a line that stays
// inside one page of the file is written whole or not at all.
std::uintmax_t PageSize() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::uintmax_t>(page) : 4096;
}

// Leading spaces that move a line crossing a page boundary to the start of the next page. JSON
// allows them; a kill after the spaces leaves only whitespace, which the next line continues.
std::size_t PaddingToKeepInOnePage(std::uintmax_t offset, std::size_t length) {
    static const std::uintmax_t page = PageSize();
    const std::uintmax_t used = offset % page;
    if (length > page || used + length <= page) return 0;
    return static_cast<std::size_t>(page - used);
}

// True when the text after the last newline holds something other than whitespace.
bool EndsInsideALine(int fd, std::uintmax_t size) {
    char tail[512];
    std::uintmax_t end = size;
    while (end > 0) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uintmax_t>(end, sizeof tail));
        if (::pread(fd, tail, chunk, static_cast<off_t>(end - chunk)) != static_cast<ssize_t>(chunk))
            return false;
        for (std::size_t i = chunk; i > 0; --i) {
            const char c = tail[i - 1];
            if (c == '\n') return false;
            if (c != ' ') return true;
        }
        end -= chunk;
    }
    return false;
}

// Writes all of text.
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
    // Read access is for finding the end of the last line.
    needsNewline = EndsInsideALine(fd, size);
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

std::string FileAnalytics::Framed(const std::string& line) const {
    std::string framed = needsNewline ? '\n' + line : line;
    framed.insert(0, PaddingToKeepInOnePage(size, framed.size()), ' ');
    return framed;
}

void FileAnalytics::Send(AnalyticsEvent event) {
    if (off) return;
    const std::string line = Line(event, UtcNow());
    if (size > 0 && size + Framed(line).size() > maxBytes && !Rotate()) return;
    const std::string framed = Framed(line);
    errno = 0;
    if (!WriteAll(fd, framed)) {
        TurnOff("write to", errno ? errno : ENOSPC);
        return;
    }
    size += framed.size();
    needsNewline = false;
}

}  // namespace engine
