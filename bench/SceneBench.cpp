#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"

static void BM_EmptyTick(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) scene.Tick(1.0f / 120.0f);
}
BENCHMARK(BM_EmptyTick);
