/*
 * Runs the camera shake, death debris, layered explosion and unit health bar frame by frame in a
 * bare scene, and checks what they leave on their objects. The fixture owns the scene and each
 * test builds its own objects there, so nothing carries over between tests. The tests move time
 * only through Tick, and Frames turns seconds into a tick count, so the expected moments hang on
 * the clock's fixed step and not on wall time. The debris effect destroys its own object, so its
 * end is watched through an engine::Ref.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtx/norm.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/MeshRenderer.h"
#include "game/units/CameraShake.h"
#include "game/units/DebrisBody.h"
#include "game/units/DieEffect.h"
#include "game/units/ExaplosionParticle.h"
#include "game/units/HPBar.h"
#include "testsupport/Frames.h"

namespace {

class CombatEffectsTest : public ::testing::Test {
protected:
    void Tick(int frames = 1) { testsupport::TickFrames(scene, frames); }
    // Rounds to the nearest frame, so a quotient of 24.9999 becomes 25 and isn't cut to 24 by the
    // cast.
    int Frames(float seconds) { return static_cast<int>(std::lround(seconds / scene.clock().FixedStep())); }

    engine::Scene scene;
};

TEST_F(CombatEffectsTest, ShakeRunsDownAtItsFactorAndLeavesTheObjectExactlyWhereItStarted) {
    const glm::vec3 home{1.0f, 2.0f, 3.0f};
    engine::SceneObject& holder = scene.CreateObject("Camera");
    holder.transform().SetLocalPosition(home);
    auto& shake = holder.AddComponent<CameraShake>();
    shake.duration = 0.5f;
    shake.decreaseFactor = 2.0f;
    // The component records its resting position during this first frame, so the holder must
    // already stand at home.
    Tick();
    EXPECT_EQ(shake.originalPos, home);

    shake.Shake();
    // Shake time drains at twice real time: 0.5 / 2.0 gives 0.25 s of movement. The loop runs for
    // 1 s so that it also covers the still frames afterwards, which must add nothing to this
    // count.
    int shakingFrames = 0;
    float farthest = 0.0f;
    for (int i = 0; i < Frames(1.0f); ++i) {
        Tick();
        const float offset = glm::length(holder.transform().LocalPosition() - home);
        farthest = std::max(farthest, offset);
        if (offset > 0.0f) ++shakingFrames;
        EXPECT_LE(offset, shake.shakeAmount + 1e-5f);
    }
    EXPECT_GT(farthest, 0.0f);
    EXPECT_NEAR(shakingFrames, Frames(0.25f), 2);
    // Compared exactly: a last offset left on the object, however small, fails here.
    EXPECT_EQ(holder.transform().LocalPosition(), home);
    EXPECT_EQ(shake.shakeDuration, 0.0f);
}

TEST_F(CombatEffectsTest, ShakeHoldsTheObjectAtItsStartWhileStill) {
    engine::SceneObject& holder = scene.CreateObject("Camera");
    holder.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    holder.AddComponent<CameraShake>();
    Tick();
    // Displaced after the start was recorded and with no shake requested; the next frame must
    // still put it back.
    holder.transform().SetLocalPosition({9.0f, 9.0f, 9.0f});
    Tick();
    EXPECT_EQ(holder.transform().LocalPosition(), glm::vec3(0.0f, 5.0f, 0.0f));
}

class DieEffectTest : public CombatEffectsTest {
protected:
    DieEffectTest() : root(scene.CreateObject("DieEffect")), effect(root.AddComponent<DieEffect>()) {
        effect.colors = {glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)};
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& part = scene.CreateObject("Part", &root.transform());
            part.transform().SetLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
            part.AddComponent<engine::MeshRenderer>().materials = {glm::vec4(1.0f)};
            part.AddComponent<DebrisBody>();
            // Parts start inactive, so finding them active later proves that PlayEffect switched
            // them on.
            part.SetActive(false);
            effect.parts.emplace_back(part);
        }
        liveness = engine::Ref<engine::SceneObject>(root);
    }

    engine::SceneObject& Part(std::size_t i) { return *effect.parts[i]; }

    engine::SceneObject& root;
    DieEffect& effect;
    // Tells whether the root still exists. Once it is gone, root and effect dangle, and only this
    // may be read.
    engine::Ref<engine::SceneObject> liveness;
};

TEST_F(DieEffectTest, PaintsEveryPartInTheSidesColourDropsThemAndRemovesItselfAfter241Seconds) {
    effect.PlayEffect(1);
    for (std::size_t i = 0; i < effect.parts.size(); ++i) {
        EXPECT_TRUE(Part(i).ActiveSelf());
        EXPECT_EQ(Part(i).GetComponent<engine::MeshRenderer>()->materials[0], effect.colors[1]);
    }
    Tick(Frames(0.1f));
    EXPECT_FLOAT_EQ(Part(0).transform().Position().y, 1.0f) << "nothing falls before 0.2 s";
    Tick(Frames(1.0f));
    const float fallen = 1.0f - Part(0).transform().Position().y;
    EXPECT_GT(fallen, 1.0f) << "about 0.9 s under gravity";
    Tick(Frames(1.29f));  // 2.39 s: shrinking
    EXPECT_LT(Part(2).transform().LocalScale().x, 1.0f);
    EXPECT_TRUE(liveness);
    // Brackets the removal: the root is still there after 2.39 s and must be gone 0.04 s later.
    Tick(Frames(0.04f));  // 2.43 s
    EXPECT_FALSE(liveness);
}

TEST_F(DieEffectTest, RefusesASideWithoutAColour) {
    engine::LogCapture log;
    // Two colours make 0 and 1 the valid sides, so 2 is the first one refused. The 3 s wait
    // outlasts a full run, so a sequence started anyway would have removed the root by then.
    effect.PlayEffect(2);
    Tick(Frames(3.0f));
    EXPECT_TRUE(log.Contains("side 2 has no colour"));
    EXPECT_TRUE(liveness);
    EXPECT_FALSE(Part(0).ActiveSelf());
}

TEST_F(CombatEffectsTest, ExplosionTintsItsThreeLayersAndPlaysTheTreeBelowTheMainOne) {
    engine::SceneObject& root = scene.CreateObject("Explosion");
    auto& explosion = root.AddComponent<ExaplosionParticle>();
    engine::SceneObject& main = scene.CreateObject("Main", &root.transform());
    auto& mainEffect = main.AddComponent<engine::ParticleEffect>();
    auto& child1 = scene.CreateObject("Child1", &main.transform()).AddComponent<engine::ParticleEffect>();
    auto& child2 = scene.CreateObject("Child2", &main.transform()).AddComponent<engine::ParticleEffect>();
    // Under the root but outside the main layer's subtree, so it stays silent only if playback
    // starts from the main layer.
    auto& beside = scene.CreateObject("Beside", &root.transform()).AddComponent<engine::ParticleEffect>();
    explosion.main1 = engine::Ref<engine::ParticleEffect>(mainEffect);
    explosion.child1 = engine::Ref<engine::ParticleEffect>(child1);
    explosion.child2 = engine::Ref<engine::ParticleEffect>(child2);

    const glm::vec4 orange{1.0f, 0.5f, 0.0f, 1.0f};
    explosion.Init(orange);
    for (engine::ParticleEffect* layer : {&mainEffect, &child1, &child2}) {
        EXPECT_EQ(layer->startColor, orange);
        EXPECT_TRUE(layer->IsPlaying());
    }
    EXPECT_FALSE(beside.IsPlaying());
}

struct BarCase {
    const char* name;
    glm::vec3 euler;  // the bar's world rotation before the frame
    float heading;    // what it keeps
};

class HPBarTest : public CombatEffectsTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HPBarTest, KeepsItsHeadingAndLosesAnyTilt) {
    const BarCase& c = GetParam();
    engine::SceneObject& unit = scene.CreateObject("Unit");
    engine::SceneObject& bar = scene.CreateObject("Bar", &unit.transform());
    unit.AddComponent<HPBar>().hpbar = engine::Ref<engine::SceneObject>(bar);
    bar.transform().SetRotation(engine::Transform::Euler(c.euler));
    Tick();
    const glm::vec3 up = bar.transform().Up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    const glm::vec3 forward = bar.transform().Forward();
    // Heading is the angle about the vertical, 0 along +z and 90 along +x. The remainder below
    // folds the difference into -180 to 180, so a measured -180 matches an expected 180.
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(std::remainder(heading - c.heading, 360.0f), 0.0f, 1e-2f);
}

// A bar left level for a while must still follow its unit's turn and lose a tilt given to it later.
TEST_F(CombatEffectsTest, HPBarLevelsAgainAfterStandingStill) {
    engine::SceneObject& unit = scene.CreateObject("Unit");
    engine::SceneObject& bar = scene.CreateObject("Bar", &unit.transform());
    unit.AddComponent<HPBar>().hpbar = engine::Ref<engine::SceneObject>(bar);
    Tick(3);
    // The bar is a child and inherits this rotation: the pitch of 20 must go while the heading of
    // 70 stays.
    unit.transform().SetRotation(engine::Transform::Euler({20.0f, 70.0f, 0.0f}));
    Tick();
    EXPECT_NEAR(bar.transform().Up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(bar.transform().EulerAngles().y, 70.0f, 1e-2f);
    Tick(3);
    // This time only the bar is rolled and its unit holds still, so watching the unit's rotation
    // alone would miss it.
    bar.transform().SetRotation(engine::Transform::Euler({0.0f, 70.0f, 35.0f}));
    Tick();
    EXPECT_NEAR(bar.transform().Up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(bar.transform().EulerAngles().y, 70.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Rotations, HPBarTest,
                         ::testing::Values(BarCase{"Level", {0.0f, 0.0f, 0.0f}, 0.0f},
                                           BarCase{"TurnedOnly", {0.0f, 180.0f, 0.0f}, 180.0f},
                                           BarCase{"TiltedForward", {25.0f, 90.0f, 0.0f}, 90.0f},
                                           BarCase{"Rolled", {0.0f, -45.0f, 30.0f}, -45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
