#include "client/platform/AlsaErrorRoute.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>

#include "engine/log/Log.h"

namespace client {

namespace {

// The library SDL loads for its ALSA driver; loading it here first makes it the same instance.
constexpr const char* kAlsaLibrary = "libasound.so.2";
constexpr const char* kSetHandler = "snd_lib_error_set_handler";

using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                              ...);
using SetHandler = int (*)(ErrorHandler handler);

// ALSA's own line, kept whole: where it came from, what it says and the system error it names.
void LogAlsaError(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    engine::Log::Trail(engine::LogLevel::Info, "ALSA {}:{} ({}): {}{}{}", file ? file : "?", line,
                       function ? function : "?", text, error != 0 ? ": " : "",
                       error != 0 ? std::strerror(error) : "");
}

SetHandler FindSetHandler(void* library) {
    return library ? reinterpret_cast<SetHandler>(dlsym(library, kSetHandler)) : nullptr;
}

}  // namespace

void AlsaErrorRoute::LibraryCloser::operator()(void* handle) const {
    // The default handler again before the library may go: nothing may call into a route that is gone.
    if (const SetHandler set = FindSetHandler(handle)) set(nullptr);
    dlclose(handle);
}

AlsaErrorRoute::AlsaErrorRoute() : library(dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL)) {
    const SetHandler set = FindSetHandler(library.get());
    if (!set) {
        library.reset();
        return;
    }
    set(&LogAlsaError);
}

AlsaErrorRoute::~AlsaErrorRoute() = default;

}  // namespace client
