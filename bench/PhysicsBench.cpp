/*
 * Times a downward ray and a sideways sphere sweep against grids of 16, 64, 256 and 1024
 * colliders, so that the report can fit how each query's cost grows with the count. Both
 * benchmarks fill their own scene before the timed loop and then repeat one fixed query.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace {

// A board-like grid of mixed colliders in the x-z plane, one per cell, turned a little each.
void FillGrid(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = scene.CreateObject("cell");
        object.transform().SetPosition({float(i % 16) * 1.5f, 0.0f, float(i / 16) * 1.5f});
        // The yaw stays within 0 to 89 degrees: cell 13 gets 91 % 90 = 1.
        object.transform().SetLocalEulerAngles({0.0f, float(i * 7 % 90), 0.0f});
        switch (i % 3) {
            case 0:
                object.AddComponent<engine::BoxCollider>();
                break;
            case 1:
                object.AddComponent<engine::SphereCollider>();
                break;
            default:
                object.AddComponent<engine::CapsuleCollider>();
                break;
        }
    }
}

void BM_RaycastDownOntoGrid(benchmark::State& state) {
    engine::Scene scene;
    FillGrid(scene, int(state.range(0)));
    // Passes about 0.14 from the centre of cell 53 (column 5, row 3), a capsule. The 16-cell grid
    // has only row 0, 4.4 away in z.
    const engine::Ray ray{{7.6f, 10.0f, 4.4f}, {0.0f, -1.0f, 0.0f}};
    engine::RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(scene.physics().Raycast(ray, 100.0f, hit));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RaycastDownOntoGrid)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

void BM_SphereCastAcrossGrid(benchmark::State& state) {
    engine::Scene scene;
    FillGrid(scene, int(state.range(0)));
    for (auto _ : state) {
        // Sweeps midway between rows 0 and 1 (z = 0 and 1.5), from before the first column to x =
        // 28, past the last one at 22.5.
        benchmark::DoNotOptimize(
            scene.physics().SphereCastAll({-2.0f, 0.0f, 0.75f}, 0.4f, {1.0f, 0.0f, 0.0f}, 30.0f));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SphereCastAcrossGrid)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

}  // namespace
