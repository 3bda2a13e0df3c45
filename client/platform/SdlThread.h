#pragma once

#include <functional>

namespace client {

// SDL keeps a little state for every thread that calls it and frees it only when a thread of its own
// ends: work that calls SDL from a worker of ours runs on one of SDL's threads through here.
class SdlThread {
public:
    // Runs `work` on a new SDL thread and waits for it; an exception it throws is thrown here.
    static void Run(const char* name, const std::function<void()>& work);
};

}  // namespace client
