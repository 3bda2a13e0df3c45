/*
 * Runs both steps of a command behind one barrier: Guarded turns a std::exception into a message
 * and kExitRunFailed, which Check's caller then sees as a refusal.
 */
#include "app/Command.h"

#include <cstdio>
#include <exception>

#include "app/ExitCode.h"

namespace app {

namespace {

template <class Step>
auto Guarded(Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mergefront: the run failed: %s\n", e.what());
        return kExitRunFailed;
    }
}

}  // namespace

std::optional<int> Command::Check() {
    return Guarded([this] { return Refusal(); });
}

int Command::Run() {
    return Guarded([this] { return Work(); });
}

}  // namespace app
