#pragma once

#include <signal.h>

namespace app {

// While alive, Ctrl-C (SIGINT) and SIGTERM do not end the process at once: they wait for
// Requested() to see them, so that a headless run stops between frames and cleans up after itself
// (its temporary save). For a single-threaded run; the window's loop has SDL's own handling.
class InterruptWatch {
public:
    InterruptWatch();
    // Takes a signal that came in, then lets the next ones through again.
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool Requested() const;

private:
    sigset_t watched;
    sigset_t before;
};

}  // namespace app
