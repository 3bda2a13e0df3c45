#pragma once

#include <string>

namespace engine {

// One program per save: an exclusive flock on <save>.lock for as long as the object lives. The kernel
// drops it however the process ends, so a crashed program never leaves a stale lock behind, and the
// lock stays apart from the locks SQLite takes on the save itself.
class SaveLock {
public:
    enum class Outcome {
        Held,
        HeldElsewhere,  // another program has the save
        Unavailable,    // no lock file can be made (a read-only folder): nobody can claim the save
    };

    static SaveLock Take(const std::string& savePath);
    // Holds nothing.
    SaveLock() = default;
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    Outcome outcome() const { return result; }
    // Why the lock is not held, naming the lock file.
    const std::string& problem() const { return reason; }

private:
    SaveLock(int fd, Outcome result, std::string reason);

    int fd = -1;
    Outcome result = Outcome::Unavailable;
    std::string reason;
};

}  // namespace engine
