#include "client/platform/SdlThread.h"

#include <exception>

#include <SDL.h>

namespace client {

namespace {

struct Job {
    const std::function<void()>& work;
    std::exception_ptr failure;
};

int RunJob(void* data) {
    Job& job = *static_cast<Job*>(data);
    try {
        job.work();
    } catch (...) {
        job.failure = std::current_exception();
    }
    return 0;
}

}  // namespace

void SdlThread::Run(const char* name, const std::function<void()>& work) {
    Job job{work, nullptr};
    SDL_Thread* thread = SDL_CreateThread(RunJob, name, &job);
    // Without a thread of SDL's the work runs here all the same; SDL then keeps its bytes for this one.
    if (!thread) {
        work();
        return;
    }
    SDL_WaitThread(thread, nullptr);
    if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace client
