#pragma once

#include <memory>

namespace client {

// While it lives, what ALSA (under SDL's audio) would print on stderr goes to the game's log instead,
// off the console: a machine without a sound card otherwise greets every launch with a screenful of
// "cannot find card" before the game's own line that it plays silently. Where ALSA is not installed it
// does nothing.
class AlsaErrorRoute {
public:
    AlsaErrorRoute();
    ~AlsaErrorRoute();
    AlsaErrorRoute(const AlsaErrorRoute&) = delete;
    AlsaErrorRoute& operator=(const AlsaErrorRoute&) = delete;

    // ALSA was found and its messages are being routed.
    bool Routing() const { return library != nullptr; }

private:
    struct LibraryCloser {
        void operator()(void* handle) const;
    };

    std::unique_ptr<void, LibraryCloser> library;
};

}  // namespace client
