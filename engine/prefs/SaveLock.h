#pragma once

#include <string>

namespace engine {

// One program per save: an exclusive flock on the save file itself for as long as the object lives.
// The lock belongs to the file, not to its name, so a symbolic link, a hard link or a relative alias
// meets the same lock; the kernel drops it however the process ends, so a crashed program never keeps
// the next one out. flock stays apart from the record locks SQLite takes on the same file.
class SaveLock {
public:
    enum class Outcome {
        Held,
        HeldElsewhere,  // another program has the save
        Unavailable,    // the save can be neither made nor opened: nobody can claim it
    };

    // Creates an empty save file when there is none, so that a new save is claimed before it is made.
    static SaveLock Take(const std::string& path);
    // Holds nothing.
    SaveLock() = default;
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    Outcome outcome() const { return result; }
    // Why the lock is not held, naming the save file.
    const std::string& problem() const { return reason; }

private:
    SaveLock(int fd, Outcome result, std::string reason);

    int fd = -1;
    Outcome result = Outcome::Unavailable;
    std::string reason;
};

}  // namespace engine
