#pragma once

#include <memory>

#include <benchmark/benchmark.h>

#include "client/platform/Window.h"

// A hidden window without vsync for the frame benchmarks; null, with the benchmark skipped and the
// reason given, where none can open (outside xvfb-run, say).
std::unique_ptr<client::Window> OpenBenchWindow(benchmark::State& state);
