#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace {

class Sleeper : public engine::Component {
public:
    engine::Routine Sleep() { co_await engine::Wait(1.0e9f); }
    engine::Routine Spin() {
        for (;;) co_await engine::NextFrame();
    }
};

// One frame of a scene whose 1,000 objects each run one routine.
void BM_TickWith1000Routines(benchmark::State& state, engine::Routine (Sleeper::*routine)()) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) {
        auto& sleeper = scene.CreateObject("sleeper " + std::to_string(i)).AddComponent<Sleeper>();
        sleeper.StartRoutine((sleeper.*routine)());
    }
    const float step = scene.clock().FixedStep();
    scene.Tick(step);
    for (auto _ : state) scene.Tick(step);
}
// Waiting far in the future: the per-frame sweep.
BENCHMARK_CAPTURE(BM_TickWith1000Routines, Waiting, &Sleeper::Sleep);
// Resuming and waiting again every frame: the cost of a resume.
BENCHMARK_CAPTURE(BM_TickWith1000Routines, ResumingEveryFrame, &Sleeper::Spin);

}  // namespace
