#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include "tests/engine/time/RoutineProbe.h"

namespace engine::test {

// A scene ticked at the simulation's fixed step, with one probe to start routines on.
class RoutineScene : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 120.0f;

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(kStep);
    }
    std::int64_t Frame() { return scene.clock().FrameCount(); }
    RoutineScheduler& routines() { return scene.routines(); }

    Journal journal;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    SceneObject& holder = scene.CreateObject("holder");
    RoutineProbe& probe = holder.AddComponent<RoutineProbe>(journal);
};

}  // namespace engine::test
