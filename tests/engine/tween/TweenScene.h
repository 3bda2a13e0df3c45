#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"

namespace engine::test {

// A scene ticked at the simulation's fixed step, with one object to move.
class TweenScene : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 120.0f;

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(kStep);
    }
    std::int64_t Frame() { return scene.clock().FrameCount(); }
    std::size_t Running() { return scene.tweens().ActiveCount(); }

    Scene scene;
    SceneObject& mover = scene.CreateObject("mover");
    Transform& transform = mover.transform();
};

}  // namespace engine::test
