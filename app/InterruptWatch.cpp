/*
 * Blocks SIGINT and SIGTERM so that they stay pending, where Requested() can look at them without
 * consuming them.
 */
#include "app/InterruptWatch.h"

#include <ctime>

namespace app {

InterruptWatch::InterruptWatch() {
    sigemptyset(&watched);
    sigaddset(&watched, SIGINT);
    sigaddset(&watched, SIGTERM);
    sigprocmask(SIG_BLOCK, &watched, &before);
}

InterruptWatch::~InterruptWatch() {
    // A zero timeout polls: pending signals are drained before the old mask returns, or they would
    // be delivered then.
    const timespec now{0, 0};
    while (sigtimedwait(&watched, nullptr, &now) > 0) {
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool InterruptWatch::Requested() const {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1;
}

}  // namespace app
