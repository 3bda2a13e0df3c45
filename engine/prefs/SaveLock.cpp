/*
 * Claims a save file by opening it and taking a non-blocking exclusive flock on the descriptor.
 * The object then owns that descriptor: moving hands it on, and closing it gives up the lock. A
 * negative descriptor means there is nothing to close, and the outcome and reason tell why.
 */
#include "engine/prefs/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace {

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

// Read access is enough for flock, so a save this program may only read is claimed too. On failure
// errno tells why the file could not be created.
int OpenSaveFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    const int createError = errno;
    const int existing = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (existing < 0) errno = createError;
    return existing;
}

}  // namespace

SaveLock::SaveLock(int fd, Outcome result, std::string reason)
    : fd(fd), result(result), reason(std::move(reason)) {}

SaveLock SaveLock::Take(const std::string& path) {
    const int fd = OpenSaveFile(path);
    if (fd < 0)
        return SaveLock(-1, Outcome::Unavailable,
                        "cannot create the save file " + path + ": " + ErrorText(errno));
    int code = 0;
    // LOCK_NB returns at once instead of waiting for the holder; only a call interrupted by a
    // signal is repeated.
    do {
        code = flock(fd, LOCK_EX | LOCK_NB);
    } while (code != 0 && errno == EINTR);
    if (code == 0) return SaveLock(fd, Outcome::Held, "");
    // Copied before close, which may overwrite errno.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return SaveLock(-1, Outcome::HeldElsewhere, "another program holds " + path);
    return SaveLock(-1, Outcome::Unavailable, "cannot lock " + path + ": " + ErrorText(error));
}

SaveLock::~SaveLock() {
    if (fd >= 0) close(fd);
}

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock now
// owned here.
SaveLock::SaveLock(SaveLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), result(other.result), reason(std::move(other.reason)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) close(fd);
        fd = std::exchange(other.fd, -1);
        result = other.result;
        reason = std::move(other.reason);
    }
    return *this;
}

}  // namespace engine
