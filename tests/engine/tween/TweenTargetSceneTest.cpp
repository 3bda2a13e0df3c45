/*
 * Checks that a tween is tied to the scene that owns its target and not to the scene that is
 * current when it starts. Each test creates the target in an older scene and then a younger one,
 * which becomes current, so any use of the current scene would put or look for the tween in the
 * wrong place. The same check runs for a transform, a component and a plain value, each described
 * by a function that starts the tween and one that reads the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

struct TargetCase {
    const char* name;
    std::function<void(SceneObject&, float& value)> start;  // a 0.1 s tween towards 1
    std::function<float(SceneObject&, float value)> read;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenTargetSceneTest : public ::testing::TestWithParam<TargetCase> {};

// A tween belongs to its target's scene even while another scene is the current one: it is stepped,
// found and killed there.
TEST_P(TweenTargetSceneTest, ATweenRunsInItsTargetsSceneNotTheCurrentOne) {
    Scene older;
    SceneObject& target = older.CreateObject("target");
    // Puts the camera at 0 like the other two targets, so that reading 1 afterwards shows the
    // tween has run.
    target.AddComponent<Camera>().orthographicSize = 0.0f;
    Scene younger;
    ASSERT_EQ(Scene::Current(), &younger);

    float value = 0.0f;
    GetParam().start(target, value);
    EXPECT_EQ(older.tweens().ActiveCount(), 1u);
    EXPECT_EQ(younger.tweens().ActiveCount(), 0u);
    EXPECT_TRUE(Tweens::IsTweening(target));

    // Only the older scene is ticked. The 0.1 s tween needs 12 frames, so after 20 it must be
    // finished and gone from the active count.
    for (int frame = 0; frame < 20; ++frame) older.Tick(older.clock().FixedStep());
    EXPECT_FLOAT_EQ(GetParam().read(target, value), 1.0f);
    EXPECT_EQ(older.tweens().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TweenTargetSceneTest,
    ::testing::Values(
        TargetCase{"transform",
                   [](SceneObject& o, float&) {
                       Tweens::MoveTo(o.transform(), {1.0f, 0.0f, 0.0f}, 0.1f);
                   },
                   [](SceneObject& o, float) { return o.transform().Position().x; }},
        TargetCase{"component",
                   [](SceneObject& o, float&) { Tweens::OrthoSizeTo(*o.GetComponent<Camera>(), 1.0f, 0.1f); },
                   [](SceneObject& o, float) { return o.GetComponent<Camera>()->orthographicSize; }},
        TargetCase{"value",
                   [](SceneObject& o, float& value) {
                       // The callback keeps a reference to the caller's variable, which therefore
                       // has to outlive the tween.
                       Tweens::Float(o, 0.0f, 1.0f, 0.1f, [&value](float v) { value = v; });
                   },
                   [](SceneObject&, float value) { return value; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TweenTargetSceneTest, KillEndsTheTweensOfATargetInAnotherScene) {
    Scene older;
    SceneObject& target = older.CreateObject("target");
    Tweens::MoveTo(target.transform(), {1.0f, 0.0f, 0.0f}, 0.1f);
    Scene younger;
    EXPECT_TRUE(Tweens::IsTweening(target));
    // Kill returns how many tweens it ended.
    EXPECT_EQ(Tweens::Kill(target), 1);
    EXPECT_EQ(older.tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
