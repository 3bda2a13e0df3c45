#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include "StandardCrowd.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"

namespace {

// Time per agent and frame, beside the time per frame.
void CountAgents(benchmark::State& state, std::size_t agents) {
    state.counters["per_agent"] =
        benchmark::Counter(double(state.iterations()) * double(agents),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs `frame` once per iteration over repeated charges, restarting off the clock.
template <class Frame>
void MeasureCharges(benchmark::State& state, Frame frame) {
    engine::Scene scene;
    const std::vector<engine::NavAgent*> agents = standard_crowd::Build(scene, int(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        if (frames++ == standard_crowd::kChargeFrames) {
            state.PauseTiming();
            standard_crowd::Restart(agents);
            frames = 1;
            state.ResumeTiming();
        }
        frame(scene, agents);
    }
    CountAgents(state, agents.size());
}

// The floor: DetourCrowd's own update, nothing of ours.
void BM_BareCrowdUpdate(benchmark::State& state) {
    MeasureCharges(state, [](engine::Scene& scene, const std::vector<engine::NavAgent*>&) {
        scene.nav().Crowd()->update(standard_crowd::kFrame, nullptr);
    });
}
BENCHMARK(BM_BareCrowdUpdate)->Arg(standard_crowd::kFullBoardAgents)->Unit(benchmark::kMicrosecond);

// The world's step: the crowd plus moving every transform and checking arrivals.
void BM_NavWorldStep(benchmark::State& state) {
    MeasureCharges(state, [](engine::Scene& scene, const std::vector<engine::NavAgent*>&) {
        scene.nav().Step(standard_crowd::kFrame);
    });
}
BENCHMARK(BM_NavWorldStep)->Arg(standard_crowd::kFullBoardAgents)->Unit(benchmark::kMicrosecond);

// Chasing as the battle does: every agent re-aims at a moving enemy each frame before the step.
void BM_NavWorldStepChasing(benchmark::State& state) {
    MeasureCharges(state, [](engine::Scene& scene, const std::vector<engine::NavAgent*>& agents) {
        const int count = int(agents.size());
        for (int i = 0; i < count; ++i) {
            const engine::NavAgent& enemy = *agents[std::size_t(standard_crowd::Opponent(i, count))];
            agents[std::size_t(i)]->SetDestination(enemy.transform().Position());
        }
        scene.nav().Step(standard_crowd::kFrame);
    });
}
BENCHMARK(BM_NavWorldStepChasing)->Arg(standard_crowd::kFullBoardAgents)->Unit(benchmark::kMicrosecond);

// Once per level start: Recast over the battlefield and a fresh crowd.
void BM_BuildBattleGround(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.nav().Build({standard_crowd::Ground()}));
}
BENCHMARK(BM_BuildBattleGround)->Unit(benchmark::kMillisecond);

}  // namespace
