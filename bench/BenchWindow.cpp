/*
 * Turns a std::runtime_error from the window's constructor into a skipped benchmark and a null
 * result; other exceptions pass through.
 */
#include "bench/BenchWindow.h"

#include <stdexcept>

std::unique_ptr<client::Window> OpenBenchWindow(benchmark::State& state) {
    try {
        client::Window::Options options;
        options.visible = false;
        options.vsync = false;
        return std::make_unique<client::Window>(options);
    } catch (const std::runtime_error& e) {
        state.SkipWithError(e.what());
    }
    return nullptr;
}
