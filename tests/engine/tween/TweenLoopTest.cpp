/*
 * Checks how tweens repeat and how their start and end values are worked out: loop shapes,
 * relative ends, a replaced start, and rotations by an offset or to an absolute angle. The tests
 * move objects at 120 steps a second, stop at chosen fractions of the duration and compare the
 * pose there. Linear easing is used where a pose on the way is compared, so elapsed time
 * translates directly into distance or angle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/physics/ExpectNear.h"
#include "tests/engine/tween/TweenScene.h"

namespace engine::test {
namespace {

struct LoopCase {
    const char* name;
    int loops;
    Loop type;
    // x every 30 frames, with loops of 60; where a loop ends, the next one's start shows
    std::vector<float> expectedEveryHalfLoop;
    int completionFrame;  // -1: never
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoopCase. It makes failures show the case's name.
void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenLoops : public TweenScene, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheirShapeAndCompleteAfterTheLastLoop) {
    const LoopCase& c = GetParam();
    int completedAt = -1;
    Tweens::MoveTo(transform, glm::vec3(10, 0, 0), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { completedAt = static_cast<int>(Frame()); });
    for (std::size_t i = 0; i < c.expectedEveryHalfLoop.size(); ++i) {
        Tick(30);
        EXPECT_NEAR(transform.Position().x, c.expectedEveryHalfLoop[i], 1e-3f) << "at frame " << Frame();
    }
    // Ticks far beyond the last loop, so a second completion would overwrite the recorded frame.
    // Three loops of 60 frames complete at 180, and an endless tween leaves -1.
    Tick(1000);
    EXPECT_EQ(completedAt, c.completionFrame);
}

// An odd yoyo count ends at 10 and an even one back at 0. An incremental loop starts where the one
// before it ended, so three loops reach 30.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TweenLoops,
    ::testing::Values(LoopCase{"Restart", 2, Loop::Restart, {5, 0, 5, 10}, 120},
                      LoopCase{"Yoyo", 2, Loop::Yoyo, {5, 10, 5, 0}, 120},
                      LoopCase{"YoyoOdd", 3, Loop::Yoyo, {5, 10, 5, 0, 5, 10}, 180},
                      LoopCase{"Incremental", 3, Loop::Incremental, {5, 10, 15, 20, 25, 30}, 180},
                      LoopCase{"EndlessYoyo", -1, Loop::Yoyo, {5, 10, 5, 0, 5, 10, 5, 0}, -1},
                      LoopCase{"EndlessIncremental", -1, Loop::Incremental, {5, 10, 15, 20, 25}, -1}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

class TweenValues : public TweenScene {};

TEST_F(TweenValues, EndlessLoopsNeverComplete) {
    bool completed = false;
    Tween spin = Tweens::LocalRotateBy(transform, glm::vec3(0, 360, 0), 0.25f)
                     .SetLoops(-1, Loop::Restart)
                     .OnComplete([&] { completed = true; });
    // One minute, or 240 turns of a quarter second each.
    Tick(120 * 60);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweenValues, RelativeEndIsAnOffsetFromTheStart) {
    SceneObject& rotated = scene.CreateObject("rotated");
    transform.SetPosition({1, 2, 3});
    transform.SetLocalScale(glm::vec3(2.0f));
    Tweens::MoveTo(transform, glm::vec3(5, 0, 0), 0.5f).SetRelative();
    // The offset is added to the scale, not multiplied with it: 2 + (-1) = 1.
    Tweens::ScaleTo(transform, -1.0f, 0.5f).SetRelative();
    Tweens::RotateTo(rotated.transform(), glm::vec3(0, 90, 0), 0.5f).SetRelative();
    Tick(60);
    EXPECT_EQ(transform.Position(), glm::vec3(6, 2, 3));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
    ExpectNear(rotated.transform().Forward(), {1, 0, 0});
}

TEST_F(TweenValues, FromReplacesTheStartAndWrongWidthsAreRefused) {
    LogCapture log;
    transform.SetPosition({9, 9, 9});
    Tweens::MoveTo(transform, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).From(glm::vec3(0.0f));
    Tweens::ScaleTo(transform, 3.0f, 1.0f).From(0.5f);  // a float: refused, the scale starts from 1
    Tick();
    // One frame into a linear second the object is 10 / 120, about 0.083, along x, which proves it
    // started from zero and not from (9, 9, 9).
    ExpectNear(transform.Position(), {10.0f * scene.clock().FixedStep(), 0, 0});
    EXPECT_GT(transform.LocalScale().x, 1.0f);
    EXPECT_TRUE(log.Contains("From() with 1 value(s) ignored: a scale tween starts from 3"))
        << log.Lines().size();
}

// The start and end orientations of a full turn are the same, so blending between them would not
// move at all. The angle itself has to advance: 90 degrees after 30 of the 120 frames, which turns
// forward from +z to +x.
TEST_F(TweenValues, RelativeRotationTurnsAllTheWayRound) {
    Tweens::LocalRotateBy(transform, glm::vec3(0, 360, 0), 1.0f).SetEase(Ease::Linear);
    Tick(30);
    ExpectNear(transform.Forward(), {1, 0, 0});
    Tick(30);
    ExpectNear(transform.Forward(), {0, 0, -1});
    Tick(60);
    ExpectNear(transform.Forward(), {0, 0, 1});
}

TEST_F(TweenValues, AbsoluteRotationTakesTheShortWayInWorldSpace) {
    SceneObject& child = scene.CreateObject("child", &transform);
    // The child inherits the parent's 90 degrees, so the world-space turn runs from 90 to 180 and
    // stands at 135 halfway. At the end the child's local angle is 180 - 90 = 90.
    transform.SetEulerAngles({0, 90, 0});
    Tweens::RotateTo(child.transform(), glm::vec3(0, 180, 0), 1.0f).SetEase(Ease::Linear);
    Tick(60);
    ExpectNear(child.transform().Forward(), glm::normalize(glm::vec3(1, 0, -1)));
    Tick(60);
    ExpectNear(child.transform().Forward(), {0, 0, -1});
    ExpectNear(child.transform().LocalEulerAngles(), {0, 90, 0}, 1e-2f);
}

}  // namespace
}  // namespace engine::test
