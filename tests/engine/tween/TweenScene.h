#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "testsupport/Frames.h"

namespace engine::test {

// A scene ticked at the simulation's fixed step, with one object to move.
class TweenScene : public ::testing::Test {
protected:
    void Tick(int frames = 1) { testsupport::TickFrames(scene, frames); }
    std::int64_t Frame() { return scene.clock().FrameCount(); }
    std::size_t Running() { return scene.tweens().ActiveCount(); }

    Scene scene;
    SceneObject& mover = scene.CreateObject("mover");
    Transform& transform = mover.transform();
};

}  // namespace engine::test
