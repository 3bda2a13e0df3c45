#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include "tests/engine/time/RoutineProbe.h"
#include "testsupport/Frames.h"

namespace engine::test {

// A scene ticked at the simulation's fixed step, with one probe to start routines on.
class RoutineScene : public ::testing::Test {
protected:
    void Tick(int frames = 1) { testsupport::TickFrames(scene, frames); }
    std::int64_t Frame() { return scene.clock().FrameCount(); }
    RoutineScheduler& routines() { return scene.routines(); }

    Journal journal;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    SceneObject& holder = scene.CreateObject("holder");
    RoutineProbe& probe = holder.AddComponent<RoutineProbe>(journal);
};

}  // namespace engine::test
