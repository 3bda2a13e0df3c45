/*
 * Times whole scene ticks under two tween loads: a fixed population that never finishes, and a
 * steady stream of short tweens that start and end. Both build their objects before the timed loop
 * and advance the scene by its own fixed step.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// A full frame with 1,000 objects each moved by one endless MoveTo.
void BM_TickWithThousandMoveTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene;
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = scene.CreateObject("mover").transform();
        t.SetPosition({static_cast<float>(i), 0, 0});
        // Endless loops keep the load constant: a single 1.5 s pass would run out and leave later
        // iterations ticking idle objects.
        engine::Tweens::MoveTo(t, {static_cast<float>(i), 5, 3}, 1.5f).SetLoops(-1, engine::Loop::Yoyo);
    }
    const float step = scene.clock().FixedStep();
    // One untimed tick keeps first-frame work out of the measurement.
    scene.Tick(step);
    for (auto _ : state) scene.Tick(step);
    state.counters["tweens"] = static_cast<double>(scene.tweens().ActiveCount());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickWithThousandMoveTweens)->Arg(1000);

// Creating and finishing tweens every frame: the compaction path.
void BM_TickWithShortTweensChurning(benchmark::State& state) {
    engine::Scene scene;
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 1000; ++i) movers.push_back(&scene.CreateObject("mover").transform());
    std::size_t next = 0;
    const float step = scene.clock().FixedStep();
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            engine::Tweens::ScaleTo(*movers[next], 1.5f, 0.1f);
            // Round robin: at 50 a frame, a mover is reused after 1000 / 50 = 20 frames, by which
            // time its 0.1 s tween has ended if the step is over 5 ms.
            next = (next + 1) % movers.size();
        }
        scene.Tick(step);
    }
}
BENCHMARK(BM_TickWithShortTweensChurning);

}  // namespace
