#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tweens.h"

namespace {

// A typical busy component: a little work every frame and one routine waiting on a timer.
class Busy : public engine::Component {
public:
    engine::Routine Idle() { co_await engine::Wait(1.0e9f); }

protected:
    void Update() override { ++frames; }

private:
    int frames = 0;
};

// The frame budget of a full level: 1,000 active objects, 1,000 waiting routines, 1,000 running tweens.
void BM_FrameWith1000ObjectsRoutinesTweens(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject& o = scene.CreateObject("busy " + std::to_string(i));
        Busy& busy = o.AddComponent<Busy>();
        busy.StartRoutine(busy.Idle());
        engine::Tweens::MoveTo(o.transform(), glm::vec3(i, 0, 10), 1.0f).SetLoops(-1, engine::Loop::Yoyo);
    }
    const float step = scene.clock().FixedStep();
    scene.Tick(step);
    for (auto _ : state) scene.Tick(step);
}
BENCHMARK(BM_FrameWith1000ObjectsRoutinesTweens)->Unit(benchmark::kMicrosecond);

// A level's scene mostly idles: templates, hidden screens and parked pieces outnumber what runs. Here
// 3,000 components of which one in six is active and due an Update.
void BM_FrameMostlyIdleScene(benchmark::State& state) {
    engine::Scene scene;
    engine::SceneObject& parked = scene.CreateObject("parked");
    parked.SetActive(false);
    for (int i = 0; i < 3000; ++i) {
        engine::Transform* parent = i % 6 == 0 ? nullptr : &parked.transform();
        scene.CreateObject("piece " + std::to_string(i), parent).AddComponent<Busy>();
    }
    const float step = scene.clock().FixedStep();
    scene.Tick(step);
    for (auto _ : state) scene.Tick(step);
}
BENCHMARK(BM_FrameMostlyIdleScene)->Unit(benchmark::kMicrosecond);

// Most components of a level have no Update of their own (renderers, colliders, layout, agents
// waiting for the battle): 3,000 of them beside 300 busy ones, all active.
void BM_FrameMostlyWithoutUpdates(benchmark::State& state) {
    class Inert : public engine::Component {};
    engine::Scene scene;
    for (int i = 0; i < 3300; ++i) {
        engine::SceneObject& o = scene.CreateObject("piece " + std::to_string(i));
        if (i % 11 == 0) {
            o.AddComponent<Busy>();
        } else {
            o.AddComponent<Inert>();
        }
    }
    const float step = scene.clock().FixedStep();
    scene.Tick(step);
    for (auto _ : state) scene.Tick(step);
}
BENCHMARK(BM_FrameMostlyWithoutUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
